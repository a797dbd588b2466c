/*
 * Ties a rewarded advertisement to a button: PressAdButton installs the callbacks that
 * ReportedAdCallbacks builds, then clicks the button, and a watched advertisement ends in the
 * caller's grant.
 */
#include "ui/mediators/rewards/reward_ads.h"

#include "services/analytics/analytics.h"
#include "ui/views/widgets/processing_button.h"

namespace korvath {

RewardedAdProcessingUiWrapper::Callbacks ReportedAdCallbacks(const std::string& placement,
                                                             std::function<void()> grant) {
    RewardedAdProcessingUiWrapper::Callbacks callbacks;
    callbacks.onClick = [placement](bool isAdReady) {
        Analytics::AdWatchTriggered(placement, true, isAdReady);
    };
    callbacks.onStart = [placement](const std::string& adUnitId) {
        Analytics::AdWatchStarted(adUnitId, placement, true);
    };
    // The watched event goes out before grant runs, so it precedes any event that grant reports
    // itself.
    callbacks.onSuccess = [placement, grant = std::move(grant)](const std::string& adUnitId) {
        Analytics::AdWatched(adUnitId, placement, true);
        grant();
    };
    callbacks.onFail = [placement](const std::string& adUnitId, const std::string& reason) {
        Analytics::AdWatchFailed(adUnitId, placement, true, reason);
    };
    return callbacks;
}

void PressAdButton(RewardedAdProcessingUiWrapper& wrapper, ProcessingButtonViewModel& button,
                   const std::string& placement, std::function<void()> grant) {
    // While a press is in progress, its callbacks and grant stay in force, and the grant passed in
    // now is dropped.
    if (!button.IsProcessing.Value()) {
        wrapper.Dispose(true);
        wrapper.Initialize(button, ReportedAdCallbacks(placement, std::move(grant)), placement);
    }
    button.Click.Execute();
}

} // namespace korvath
