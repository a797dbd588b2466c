/*
 * Puts the game's rules between callers and the bound ad provider. Loading and readiness go
 * straight through, while the two show methods first decide whether to answer by themselves, then
 * wrap the caller's callbacks. The wrappers mute the music when an advertisement appears, restore
 * it when it closes, and stamp the time at both moments for the interstitial throttle to read.
 * They hold a pointer to the service, so it has to outlive the provider's use of them.
 */
#include "services/ads/ads_service.h"

#include "engine/core/time.h"
#include "engine/injection/container.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/configuration/platform_configuration.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/services/stats_providers.h"
#include "metagame/storage/game_state_storage.h"
#include "services/analytics/analytics.h"
#include "services/contracts/ad_music.h"
#include "services/contracts/cheat_options.h"

namespace korvath {
namespace {

class AdsService final : public IAdsService {
public:
    AdsService(IAdsProvider& provider, IGameStateStorage& storage, IInternalStatsProvider& stats,
               IDateTimeProvider& clock, IAdConfiguration& configuration,
               IGameFeaturesConfiguration& features, IPremiumSubscriptionProvider& premiumProvider,
               IRewardedAdCheatOptions* cheats, IAdMusic& music)
        : _provider(provider), _storage(storage), _stats(stats), _clock(clock),
          _configuration(configuration), _features(features), _premiumProvider(premiumProvider),
          _cheats(cheats), _music(music) {}

    bool IsInitialized() const override { return _provider.IsInitialized(); }
    void Initialize(std::function<void(bool)> callback) override {
        _provider.Initialize(std::move(callback));
    }
    const Event<const std::string&>& RewardedAdLoaded() const override {
        return _provider.RewardedAdLoaded();
    }
    const Event<const std::string&>& InterstitialAdLoaded() const override {
        return _provider.InterstitialAdLoaded();
    }
    bool IsRewardedReady() const override { return _provider.IsRewardedReady(); }
    bool IsInterstitialReady() const override { return _provider.IsInterstitialReady(); }
    void SetAdsEnable(bool enable) override { _provider.SetAdsEnable(enable); }
    void LoadInterstitial() override { _provider.LoadInterstitial(); }
    void LoadRewarded() override { _provider.LoadRewarded(); }

    void ClearInterstitialCallbacks() override {
        _provider.ClearInterstitialCallbacks();
        // That also drops the callback that would have brought the music back.
        UnMuteAudio();
    }

    bool IsInterstitialDisabled() const override {
        return _storage.Get().IsNoAdsPurchased ||
               _premiumProvider.Get()->DailyRewardTimer().IsStarted();
    }

    bool IsInterstitialThrottled() const override {
        if (_features.IsInterstitialThrottlingForLevelsEnabled()) {
            // The level rule replaces the time rule altogether. For an advertisement watched at
            // level 5 and a setting of 3, 5 + 3 >= 8 still refuses at level 8, and level 9 is the
            // first allowed.
            const std::int64_t watchedAt = _stats.RewardedAdLastWatchedAtCampaignLevel();
            return watchedAt + _configuration.NoInterstitialCampaignLevels() >=
                   _storage.Get().CampaignProgress.CurrentLevel;
        }
        // Until this object has seen an advertisement there is nothing to wait for. With a delay
        // of 60, one that closed at 100 blocks up to and including 160.
        return _lastAdsShowTime &&
               Time::RealNow() <= *_lastAdsShowTime + _configuration.InterstitialDelaySeconds();
    }

    ShowAdResult ShowInterstitial(AdCallback onShow, AdCallback onClose, AdFailCallback onFail,
                                  const InterstitialPlacementName& placement) override {
        // Disabled is tested before Throttled, so a request to which both apply is answered with
        // Disabled. An empty placement skips the setting for single placements.
        if (IsInterstitialDisabled() ||
            (!placement.IsEmpty() && _configuration.IsInterstitialDisabled(placement))) {
            return Refuse(ShowAdResult::Disabled, onFail);
        }
        if (IsInterstitialThrottled()) {
            return Refuse(ShowAdResult::Throttled, onFail);
        }
        // Music and time are settled first, so `onClose` runs with the music already restored. The
        // callback is captured by copy because this is called after the method's parameters are
        // gone.
        const auto close = [this, onClose](const std::string& adUnitId) {
            OnClosed();
            CallIfSet(onClose, adUnitId);
        };
        return _provider.ShowInterstitial(WhenShown(onShow), close, onFail, placement);
    }

    ShowAdResult ShowRewarded(AdCallback onShow, AdCallback onComplete,
                              std::function<void()> onClosed, AdFailCallback onFail,
                              const std::string& placement) override {
        // `_cheats` may be null. With the cheat on, the reward is granted inside the call: nothing
        // is shown, counted or muted.
        if (_cheats && _cheats->IsRewardedAdDisabled()) {
            CallIfSet(onComplete, "");
            return ShowAdResult::Success;
        }
        // Counting hangs on the reward, not on the closing, so an advertisement closed without a
        // reward is not counted.
        const auto complete = [this, onComplete](const std::string& adUnitId) {
            CountRewardedAd();
            CallIfSet(onComplete, adUnitId);
        };
        const auto close = [this, onClosed] {
            OnClosed();
            CallIfSet(onClosed);
        };
        return _provider.ShowRewarded(WhenShown(onShow), complete, close, onFail, placement);
    }

private:
    // The wrapper acts when the advertisement appears, not when it is requested, so a refused
    // request leaves the music and the throttle as they were.
    AdCallback WhenShown(AdCallback onShow) {
        return [this, onShow](const std::string& adUnitId) {
            MuteAudio();
            _lastAdsShowTime = Time::RealNow();
            CallIfSet(onShow, adUnitId);
        };
    }

    void OnClosed() {
        UnMuteAudio();
        _lastAdsShowTime = Time::RealNow();
    }

    void MuteAudio() {
        // Remembered so that music the player had switched off is not switched on afterwards.
        _isMusicEnabled = _music.IsMusicEnabled();
        _music.SetPlayerEnabled(false);
    }

    void UnMuteAudio() {
        // The exchange clears the flag, so a second call, such as ClearInterstitialCallbacks after
        // a close, does nothing.
        if (std::exchange(_isMusicEnabled, false)) {
            _music.SetPlayerEnabled(true);
        }
    }

    void CountRewardedAd() {
        _stats.WatchRewardedAd();
        const bool isFirstDay = _clock.UtcNow() - _storage.Get().CreatedAt <= TimeSpan::FromDays(1);
        // Read after WatchRewardedAd, and compared for equality so that a count of 11 does not
        // report again. A count of ten reached 20 hours after CreatedAt is reported, and one
        // reached after 25 hours is not.
        if (isFirstDay && _stats.RewardedAdWatchedCount() == 10) {
            Analytics::Watched10RewardedAdsInFirstDay();
        }
    }

    IAdsProvider& _provider;
    IGameStateStorage& _storage;
    IInternalStatsProvider& _stats;
    IDateTimeProvider& _clock;
    IAdConfiguration& _configuration;
    IGameFeaturesConfiguration& _features;
    IPremiumSubscriptionProvider& _premiumProvider;
    IRewardedAdCheatOptions* _cheats;
    IAdMusic& _music;
    /// In real seconds: when an advertisement of either format last began or ended.
    std::optional<double> _lastAdsShowTime;
    bool _isMusicEnabled = false;
};

} // namespace

void BindAdsService(Container& container) {
    container.Bind<IAdsService, AdsService>();
}

} // namespace korvath
