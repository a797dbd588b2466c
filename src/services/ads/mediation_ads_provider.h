/*
 * Implements the ad provider interface with two channels, one for each format, that hold the state
 * kept per format. Public calls pick a channel and hand it to shared private methods, and the
 * SDK's events come back with the same channel. The handlers keep references to the channels and a
 * pointer to the provider, so the object must stay where it was constructed.
 */
#pragma once

#include "services/ads/ads_provider.h"
#include "services/sdk/mediation_sdk.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class IAppAnalyticsSdk;
class IAppPlatformAnalyticService;
class IAttributionSdk;
class IGameFeaturesConfiguration;
class IMediationAdConfiguration;
class IViewNavigationTrackingService;
struct ServicesSettings;

/// Keeps a main and a fallback ad unit of each format loaded through the mediation service, and
/// reports what becomes of them. A unit that fails to load is tried again after three seconds.
class MediationAdsProvider final : public IAdsProvider {
public:
    // Keeps references only, so the services must outlive the provider. Nothing starts here: that
    // takes Initialize or SetAdsEnable(true).
    MediationAdsProvider(IMediationSdk& sdk, IMediationAdConfiguration& configuration,
                         IGameFeaturesConfiguration& features,
                         IViewNavigationTrackingService& views,
                         IAppPlatformAnalyticService& appPlatform, IAppAnalyticsSdk& appAnalytics,
                         IAttributionSdk& attribution, ServicesSettings& settings)
        : _sdk(sdk), _configuration(configuration), _features(features), _views(views),
          _appPlatform(appPlatform), _appAnalytics(appAnalytics), _attribution(attribution),
          _settings(settings) {}

    // The SDK holds this state, so there is no flag here to keep in step with it.
    bool IsInitialized() const override { return _sdk.IsInitialized(); }
    /// Once the service is running, this does not call back.
    void Initialize(std::function<void(bool)> callback) override;

    const Event<const std::string&>& RewardedAdLoaded() const override { return _rewarded.loaded; }
    const Event<const std::string&>& InterstitialAdLoaded() const override {
        return _interstitial.loaded;
    }
    // Clicks are offered on this class only, not through IAdsProvider.
    const Event<>& RewardedClick() const { return _rewarded.clicked; }
    const Event<>& InterstitialClick() const { return _interstitial.clicked; }
    // True if the main unit is ready, or the fallback while that is enabled.
    bool IsRewardedReady() const override { return GetReadyUnit(_rewarded).has_value(); }
    bool IsInterstitialReady() const override { return GetReadyUnit(_interstitial).has_value(); }
    void SetAdsEnable(bool enable) override;

    void LoadInterstitial() override { LoadUnits(_interstitial); }
    ShowAdResult ShowInterstitial(AdCallback onShow, AdCallback onClose, AdFailCallback onFail,
                                  const InterstitialPlacementName& placement) override;
    // Drops the callbacks but not the advertisement: one on screen still ends in Finish and its
    // unit is loaded again.
    void ClearInterstitialCallbacks() override { _interstitial.request = {}; }

    void LoadRewarded() override { LoadUnits(_rewarded); }
    ShowAdResult ShowRewarded(AdCallback onShow, AdCallback onComplete,
                              std::function<void()> onClosed, AdFailCallback onFail,
                              const std::string& placement) override;
    void ClearRewardedCallbacks() { _rewarded.request = {}; }

private:
    // Filled by position where it is built, so the order of the fields matters: the first three
    // share a type, and a swap would compile.
    struct Request {
        AdCallback onShow;
        AdCallback onComplete;
        AdCallback onClose;
        AdFailCallback onFail;
    };

    /// What there is one of for each format.
    struct Channel {
        AdFormat format;
        std::string viewName;
        // Kept after the advertisement has closed, until the next accepted Show or a clearing call
        // replaces it.
        Request request;
        // Raised when an advertisement is displayed, not when it is asked for, and not reset.
        int shownCount = 0;
        Event<const std::string&> loaded;
        Event<> clicked;
        CoroutineContainer reload;

        bool IsRewarded() const { return format == AdFormat::Rewarded; }
    };

    void OnSdkInitialized();
    void Listen(Channel& channel);
    /// The main unit first.
    std::vector<std::string> UnitsOf(const Channel& channel) const;
    std::optional<std::string> GetReadyUnit(const Channel& channel) const;
    void LoadUnits(const Channel& channel);
    void LoadUnit(AdFormat format, const std::string& adUnitId);
    Routine LoadUnitLater(AdFormat format, std::string adUnitId);
    ShowAdResult Show(Channel& channel, Request request, const std::string& placement);

    void OnLoaded(Channel& channel, const AdInfo& ad);
    void OnLoadFailed(Channel& channel, const AdError& error);
    void OnDisplayed(Channel& channel, const AdInfo& ad);
    void OnDisplayFailed(Channel& channel, const AdError& error, const AdInfo& ad);
    void OnRevenuePaid(Channel& channel, const AdInfo& ad);
    void OnRewardReceived(Channel& channel, const AdInfo& ad);
    void OnHidden(Channel& channel, const AdInfo& ad);
    // `tellCaller` is used only during the call, so it may capture the handler's locals by
    // reference.
    void Finish(const Channel& channel, const AdInfo& ad, const std::function<void()>& tellCaller);

    IMediationSdk& _sdk;
    IMediationAdConfiguration& _configuration;
    IGameFeaturesConfiguration& _features;
    IViewNavigationTrackingService& _views;
    IAppPlatformAnalyticService& _appPlatform;
    IAppAnalyticsSdk& _appAnalytics;
    IAttributionSdk& _attribution;
    ServicesSettings& _settings;
    // Format and view name are given by position and must follow the order in Channel; the
    // remaining fields start from their defaults.
    Channel _interstitial{AdFormat::Interstitial, "InterstitialAd"};
    Channel _rewarded{AdFormat::Rewarded, "RewardedAd"};
    std::function<void(bool)> _initializeSdkCallback;
    // Declared last and so destroyed first, before the callback and the channels that its handler
    // uses.
    Subscription _sdkStart;
};

} // namespace korvath
