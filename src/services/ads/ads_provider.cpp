/*
 * Gives the helpers for reporting an advertisement's outcome, and a mock that settles each request
 * inside the call itself, from the one result it was constructed with.
 */
#include "services/ads/ads_provider.h"

#include "engine/reflection/enums.h"

namespace korvath {

KORVATH_ENUM(ShowAdResult, Success, NotInitialized, NotReady, Throttled, Disabled, NoInternet,
             AdLoadingInterrupted);

std::string ToString(ShowAdResult result) {
    return EnumName(result);
}

ShowAdResult Refuse(ShowAdResult result, const AdFailCallback& onFail) {
    CallIfSet(onFail, "", ToString(result));
    return result;
}

// Only NotInitialized makes this fail. The flag changes last, so the callback and the two load
// events still see the former IsInitialized.
void MockAdsProvider::Initialize(std::function<void(bool)> callback) {
    const bool succeeds = _showAdResult != ShowAdResult::NotInitialized;
    CallIfSet(callback, succeeds);
    LoadRewarded();
    LoadInterstitial();
    _isInitialized = succeeds;
}

ShowAdResult MockAdsProvider::ShowInterstitial(AdCallback onShow, AdCallback onClose,
                                               AdFailCallback onFail,
                                               const InterstitialPlacementName& placement) {
    // `onClose` takes the slot of `onComplete`, which has the same signature, so it is called
    // right after `onShow`, and only on Success.
    return ShowRewarded(onShow, onClose, {}, onFail, placement);
}

ShowAdResult MockAdsProvider::ShowRewarded(AdCallback onShow, AdCallback onComplete,
                                           std::function<void()> onClosed, AdFailCallback onFail,
                                           const std::string&) {
    if (_showAdResult != ShowAdResult::Success) {
        return Refuse(_showAdResult, onFail);
    }
    CallIfSet(onShow, "");
    CallIfSet(onComplete, "");
    CallIfSet(onClosed);
    return _showAdResult;
}

} // namespace korvath
