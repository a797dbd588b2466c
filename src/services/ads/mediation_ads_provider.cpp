/*
 * Drives both ad formats through the mediation SDK. Initialize starts the SDK, whose start event
 * leads to OnSdkInitialized; that hooks the SDK's callbacks up to each channel and requests the
 * first loads. From then on events carry control: a failed load schedules another try, Show stores
 * the caller's callbacks in the channel, and the display, reward and hidden events call them from
 * there. Finish ends a showing, whether it was hidden or failed, and requests the same unit again.
 */
#include "services/ads/mediation_ads_provider.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/reflection/enums.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/configuration/platform_configuration.h"
#include "services/analytics/analytic_providers.h"
#include "services/analytics/analytics.h"
#include "services/sdk/haptics_sdk.h"
#include "services/sdk/reporting_sdks.h"
#include "services/sdk/services_settings.h"
#include "services/view_tracking/view_navigation_tracking.h"

namespace korvath {
namespace {

// Sends one event for each network response, numbered from 0 in the order of the list. The error
// is nullopt for a response that carries none.
void ReportAdNetworkResponded(const AdInfo& ad) {
    int index = 0;
    for (const NetworkResponse& response : ad.waterfall.responses) {
        Analytics::AdNetworkResponded(ad.adUnitId, index++, response.networkName,
                                      EnumName(response.loadState), response.latencyMs,
                                      response.error ? std::optional(EnumName(*response.error))
                                                     : std::nullopt);
    }
}

} // namespace

void MediationAdsProvider::Initialize(std::function<void(bool)> callback) {
    Analytics::AdInitializationStarted();
    _initializeSdkCallback = std::move(callback);
    if (!_sdk.IsInitialized()) {
        // Subscribed before Start, so that a start event raised during that call is not missed.
        _sdkStart = _sdk.OnInitialized().Subscribe([this] { OnSdkInitialized(); });
        _sdk.Start(_configuration.SdkKey(), _configuration.IsVerboseLogging());
    }
}

void MediationAdsProvider::SetAdsEnable(bool enable) {
    if (enable) {
        Initialize({});
    }
}

void MediationAdsProvider::OnSdkInitialized() {
    Analytics::AdInitialized();
    Guarded("the start of advertisements", [this] { CallIfSet(_initializeSdkCallback, true); });
    // Listening comes before loading, so that the outcome of the first load reaches the handlers.
    for (Channel* channel : {&_interstitial, &_rewarded}) {
        Listen(*channel);
        LoadUnits(*channel);
    }
    _sdk.SetDataProcessingOptions({"LDU"}, 0, 0);
}

void MediationAdsProvider::Listen(Channel& channel) {
    const AdCallbacks& callbacks = _sdk.Callbacks(channel.format);
    const auto forward = [&](const auto& event, auto method) {
        // Without std::ref, bind_front would store a copy of the channel, and requests and counts
        // would go to that copy. The reference also means that a channel must keep its address for
        // as long as it is registered.
        event.Add(this, std::bind_front(method, this, std::ref(channel)));
    };
    forward(callbacks.Loaded, &MediationAdsProvider::OnLoaded);
    forward(callbacks.LoadFailed, &MediationAdsProvider::OnLoadFailed);
    forward(callbacks.Displayed, &MediationAdsProvider::OnDisplayed);
    forward(callbacks.DisplayFailed, &MediationAdsProvider::OnDisplayFailed);
    forward(callbacks.RevenuePaid, &MediationAdsProvider::OnRevenuePaid);
    forward(callbacks.RewardReceived, &MediationAdsProvider::OnRewardReceived);
    forward(callbacks.Hidden, &MediationAdsProvider::OnHidden);
    callbacks.Clicked.Add(this, [&channel](const AdInfo&) { channel.clicked.Invoke(); });
}

std::vector<std::string> MediationAdsProvider::UnitsOf(const Channel& channel) const {
    const bool isRewarded = channel.IsRewarded();
    // Read from the configuration at each call and not kept. An id may be empty; LoadUnit passes
    // over those.
    std::vector<std::string> units{isRewarded ? _configuration.RewardedAdUnitId()
                                              : _configuration.InterstitialAdUnitId()};
    if (isRewarded ? _features.IsRewardedFallbackAdEnabled()
                   : _features.IsInterstitialFallbackAdEnabled()) {
        units.push_back(isRewarded ? _configuration.RewardedFallbackAdUnitId()
                                   : _configuration.InterstitialFallbackAdUnitId());
    }
    return units;
}

std::optional<std::string> MediationAdsProvider::GetReadyUnit(const Channel& channel) const {
    // The main unit wins when both are ready, and the fallback is used only while the main one is
    // not.
    for (const std::string& unit : UnitsOf(channel)) {
        if (_sdk.IsReady(channel.format, unit)) {
            return unit;
        }
    }
    return std::nullopt;
}

void MediationAdsProvider::LoadUnits(const Channel& channel) {
    const std::vector<std::string> units = UnitsOf(channel);
    // Backwards through UnitsOf, so the fallback is requested before the main unit.
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        LoadUnit(channel.format, *unit);
    }
}

void MediationAdsProvider::LoadUnit(AdFormat format, const std::string& adUnitId) {
    // A unit that already holds a ready advertisement is left alone, so LoadUnits can be called
    // again without asking for it twice.
    if (!adUnitId.empty() && !_sdk.IsReady(format, adUnitId)) {
        _sdk.Load(format, adUnitId);
    }
}

// Takes the id by value: the coroutine resumes long after the event that supplied it, when a
// reference could dangle. LoadUnit checks readiness after the wait, so a unit filled in the
// meantime is not requested again.
Routine MediationAdsProvider::LoadUnitLater(AdFormat format, std::string adUnitId) {
    co_await Seconds(3.0f);
    LoadUnit(format, adUnitId);
}

ShowAdResult MediationAdsProvider::ShowInterstitial(AdCallback onShow, AdCallback onClose,
                                                    AdFailCallback onFail,
                                                    const InterstitialPlacementName& placement) {
    // The braces fill Request by position. An interstitial earns no reward, so `onComplete` stays
    // empty.
    return Show(_interstitial, {onShow, {}, onClose, onFail}, placement);
}

ShowAdResult MediationAdsProvider::ShowRewarded(AdCallback onShow, AdCallback onComplete,
                                                std::function<void()> onClosed,
                                                AdFailCallback onFail,
                                                const std::string& placement) {
    return Show(
        _rewarded,
        {onShow, onComplete, [onClosed](const std::string&) { CallIfSet(onClosed); }, onFail},
        placement);
}

ShowAdResult MediationAdsProvider::Show(Channel& channel, Request request,
                                        const std::string& placement) {
    // Both refusals come before `channel.request` is replaced, so an advertisement already on
    // screen keeps its callbacks.
    if (!IsInitialized()) {
        return Refuse(ShowAdResult::NotInitialized, request.onFail);
    }
    const std::optional<std::string> unit = GetReadyUnit(channel);
    if (!unit) {
        // The connection only chooses the reason: a unit that is ready is shown even when offline.
        return Refuse(_settings.isOnline ? ShowAdResult::NotReady : ShowAdResult::NoInternet,
                      request.onFail);
    }
    // Stored before the SDK is asked to show, since the event handlers find the callbacks here.
    // Success means only that the request was passed on; a failure to display is told later
    // through `onFail`.
    channel.request = std::move(request);
    _views.ShowView(channel.viewName);
    Engine::Get<HapticsSdk>().Release();
    _sdk.Show(channel.format, *unit, placement);
    return ShowAdResult::Success;
}

void MediationAdsProvider::OnLoaded(Channel& channel, const AdInfo& ad) {
    Analytics::AdLoaded(ad.adUnitId, channel.IsRewarded(), ad.networkName,
                        ad.waterfall.FilledIndex(), ad.waterfall.latencyMs, ad.ToString(),
                        channel.shownCount);
    if (_features.IsDetailedAdAnalyticsEnabled()) {
        ReportAdNetworkResponded(ad);
    }
    channel.loaded.Invoke(ad.adUnitId);
}

void MediationAdsProvider::OnLoadFailed(Channel& channel, const AdError& error) {
    Analytics::AdLoadFailed(error.adUnitId, channel.IsRewarded(), error.waterfall.FilledIndex(),
                            error.waterfall.latencyMs, EnumName(error.code), error.ToString());
    channel.reload.Start(LoadUnitLater(channel.format, error.adUnitId));
}

void MediationAdsProvider::OnDisplayed(Channel& channel, const AdInfo& ad) {
    _views.HideView(channel.viewName);
    ++channel.shownCount;
    CallIfSet(channel.request.onShow, ad.adUnitId);
}

void MediationAdsProvider::OnDisplayFailed(Channel& channel, const AdError& error,
                                           const AdInfo& ad) {
    // Only a rewarded failure is reported as an error. For either format the caller gets
    // "DisplayFailed", a reason that is not the name of a ShowAdResult.
    if (channel.IsRewarded()) {
        _appAnalytics.ReportError(
            "AdsProvider",
            fmt::format("OnAdDisplayFailedEvent: adUnitId = {}, errorInfo = {}, adInfo = {}",
                        ad.adUnitId, error.ToString(), ad.ToString()));
    }
    Finish(channel, ad, [&] { CallIfSet(channel.request.onFail, ad.adUnitId, "DisplayFailed"); });
}

void MediationAdsProvider::OnRevenuePaid(Channel& channel, const AdInfo& ad) {
    // The amount goes to the attribution and platform services; the last event carries only the
    // unit, the placement and the format.
    _attribution.TrackAdRevenue({IAttributionSdk::MediationRevenueSource, ad.revenue, "USD",
                                 ad.networkName, ad.adUnitId, ad.placement});
    _appPlatform.SendEvent("ad_impression", EventData{{"ad_platform", "Mediation"},
                                                      {"ad_source", ad.networkName},
                                                      {"ad_unit_name", ad.adUnitId},
                                                      {"ad_format", ad.adFormat},
                                                      {"value", ad.revenue},
                                                      {"currency", "USD"}});
    Analytics::AdWatchPaid(ad.adUnitId, ad.placement, channel.IsRewarded());
}

void MediationAdsProvider::OnRewardReceived(Channel& channel, const AdInfo& ad) {
    // Without a unit id the reward is withheld and the caller is told of a failure instead.
    // `onClose` is still called when the advertisement is hidden.
    if (ad.adUnitId.empty()) {
        CallIfSet(channel.request.onFail, "", "EmptyAdUnitId");
    } else {
        CallIfSet(channel.request.onComplete, ad.adUnitId);
    }
}

void MediationAdsProvider::OnHidden(Channel& channel, const AdInfo& ad) {
    Finish(channel, ad, [&] { CallIfSet(channel.request.onClose, ad.adUnitId); });
}

void MediationAdsProvider::Finish(const Channel& channel, const AdInfo& ad,
                                  const std::function<void()>& tellCaller) {
    // OnDisplayed has already hidden the view in the usual case. This covers a display that failed
    // before it got there.
    _views.HideView(channel.viewName);
    Guarded(channel.viewName, tellCaller);
    Engine::Get<HapticsSdk>().Reinitialize();
    // Only the unit just used is requested: after the main one was shown, the fallback is left as
    // it is.
    LoadUnit(channel.format, ad.adUnitId);
}

} // namespace korvath
