/*
 * Decides whether an advertisement may come between two steps of the game, shows it and reports
 * its course to analytics. The caller's next step travels inside the closing and failing
 * callbacks, so the game goes on from whichever of them is called.
 */
#include "game_flow/steps/interstitial_break.h"

#include "metagame/configuration/game_settings_configuration.h"
#include "services/ads/ads_service.h"
#include "services/analytics/analytics.h"
#include "services/sdk/services_settings.h"

namespace korvath {

bool InterstitialBreak::IsAllowedAt(int level) const {
    // The level is inclusive: with a setting of 5, level 4 has no break and level 5 has one.
    return level >= _settings.ShowInterstitialsOnLevel() && !_ads.IsInterstitialDisabled();
}

bool InterstitialBreak::ComesBeforeCompletion() const {
    return _settings.ShowInterstitialsBeforeLevelCompletion();
}

void InterstitialBreak::Show(const InterstitialPlacementName& placement,
                             std::function<void()> then) const {
    const std::string name = placement.ToString();
    // The callbacks may run after Show has returned, so they keep their own copies of the name and
    // of the next step.
    const auto onShow = [name](const std::string& adUnitId) {
        Analytics::AdWatchStarted(adUnitId, name, false);
    };
    const auto onClose = [name, then](const std::string& adUnitId) {
        Analytics::AdWatched(adUnitId, name, false);
        then();
    };
    const auto onFail = [name, then](const std::string& adUnitId, const std::string& reason) {
        Analytics::AdWatchFailed(adUnitId, name, false, reason);
        then();
    };

    Analytics::AdWatchTriggered(name, false, _ads.IsInterstitialReady());
    if (!_services.isOnline) {
        // Offline, the service is not asked at all; the failure is reported with an empty unit id,
        // as no advertisement was chosen, and the game goes on at once.
        onFail("", ToString(ShowAdResult::NoInternet));
    } else if (_ads.ShowInterstitial(onShow, onClose, onFail, placement) ==
               ShowAdResult::NotReady) {
        // Asks for an advertisement now, so that a later break may find one ready.
        _ads.LoadInterstitial();
    }
}

void InterstitialBreak::Forget() const {
    _ads.ClearInterstitialCallbacks();
}

} // namespace korvath
