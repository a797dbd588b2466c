#pragma once

#include "engine/core/event.h"
#include "metagame/core/ids.h"

#include <functional>

namespace korvath {

/// Its name is also the reason that `onFail` is given.
enum class ShowAdResult {
    Success,
    NotInitialized,
    NotReady,
    Throttled,
    Disabled,
    NoInternet,
    AdLoadingInterrupted
};

std::string ToString(ShowAdResult result);

// Any callback may be empty.
using AdCallback = std::function<void(const std::string& adUnitId)>;
using AdFailCallback = std::function<void(const std::string& adUnitId, const std::string& reason)>;

class IInitializedService {
public:
    virtual ~IInitializedService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void(bool isInitialized)> callback) = 0;
};

/// Loads and shows advertisements. Nothing throws: a refusal is both returned and told to `onFail`.
///
/// A request's callbacks are kept until the next request of that format, and are called frames
/// later, so they must not capture anything that may be gone by then.
class IAdsProvider : public virtual Tracked, public IInitializedService {
public:
    virtual const Event<const std::string&>& RewardedAdLoaded() const = 0;
    virtual const Event<const std::string&>& InterstitialAdLoaded() const = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    /// Turning them on initializes; they cannot be turned off again.
    virtual void SetAdsEnable(bool enable) = 0;

    virtual void LoadInterstitial() = 0;
    virtual ShowAdResult ShowInterstitial(AdCallback onShow, AdCallback onClose,
                                          AdFailCallback onFail,
                                          const InterstitialPlacementName& placement) = 0;
    virtual void ClearInterstitialCallbacks() = 0;

    virtual void LoadRewarded() = 0;
    /// `onComplete` means that the reward is earned. `onClosed` follows it, or comes alone.
    virtual ShowAdResult ShowRewarded(AdCallback onShow, AdCallback onComplete,
                                      std::function<void()> onClosed, AdFailCallback onFail,
                                      const std::string& placement) = 0;
};

/// Calls a copy of the callback, if there is one, so that it may replace itself.
template <class Callback, class... Arguments>
void CallIfSet(Callback callback, const Arguments&... arguments) {
    if (callback) {
        callback(arguments...);
    }
}

/// Tells `onFail` of a refusal, and returns it.
ShowAdResult Refuse(ShowAdResult result, const AdFailCallback& onFail);

/// Answers every request at once with one result.
class MockAdsProvider final : public IAdsProvider {
public:
    explicit MockAdsProvider(ShowAdResult showAdResult) : _showAdResult(showAdResult) {}

    bool IsInitialized() const override { return _isInitialized; }
    void Initialize(std::function<void(bool)> callback) override;

    const Event<const std::string&>& RewardedAdLoaded() const override { return _rewardedAdLoaded; }
    const Event<const std::string&>& InterstitialAdLoaded() const override {
        return _interstitialAdLoaded;
    }
    bool IsRewardedReady() const override { return _showAdResult != ShowAdResult::NotReady; }
    bool IsInterstitialReady() const override { return IsRewardedReady(); }
    void SetAdsEnable(bool) override {}

    void LoadInterstitial() override { _interstitialAdLoaded.Invoke(""); }
    ShowAdResult ShowInterstitial(AdCallback onShow, AdCallback onClose, AdFailCallback onFail,
                                  const InterstitialPlacementName& placement) override;
    void ClearInterstitialCallbacks() override {}

    void LoadRewarded() override { _rewardedAdLoaded.Invoke(""); }
    ShowAdResult ShowRewarded(AdCallback onShow, AdCallback onComplete,
                              std::function<void()> onClosed, AdFailCallback onFail,
                              const std::string& placement) override;

private:
    ShowAdResult _showAdResult;
    bool _isInitialized = false;
    Event<const std::string&> _rewardedAdLoaded;
    Event<const std::string&> _interstitialAdLoaded;
};

} // namespace korvath
