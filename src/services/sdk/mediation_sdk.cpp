/*
 * Gives the advertisement enums their names and the advertisement records their text forms, and
 * finds which network in a waterfall had something to show.
 */
#include "services/sdk/mediation_sdk.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_ENUM(AdFormat, Interstitial, Rewarded);
KORVATH_ENUM(AdLoadState, AdLoadNotAttempted, AdLoaded, FailedToLoad);
KORVATH_ENUM(AdErrorCode, NoFill, NoNetwork, FullscreenAdAlreadyShowing, FullscreenAdNotReady,
             AdDisplayFailed);

int Waterfall::FilledIndex() const {
    // The first loaded response counts: FailedToLoad, AdLoaded, AdLoadNotAttempted gives 1. An
    // empty list gives -1, as the search then ends at once.
    const auto filled =
        std::ranges::find(responses, AdLoadState::AdLoaded, &NetworkResponse::loadState);
    return filled == responses.end() ? -1 : static_cast<int>(filled - responses.begin());
}

std::string AdInfo::ToString() const {
    return fmt::format(
        "[AdInfo adUnitId: {}, adFormat: {}, networkName: {}, placement: {}, revenue: {}]",
        adUnitId, adFormat, networkName, placement, revenue);
}

std::string AdError::ToString() const {
    return fmt::format("[AdError adUnitId: {}, code: {}]", adUnitId, EnumName(code));
}

} // namespace korvath
