#pragma once

#include "services/ads/ads_provider.h"

namespace korvath {

class Container;

/// Advertisements under the game's own rules: interstitials can be refused as Disabled or
/// Throttled, rewarded ones are counted, and the music is silent meanwhile.
class IAdsService : public IAdsProvider {
public:
    /// The player has done away with them, or has the premium reward running.
    virtual bool IsInterstitialDisabled() const = 0;
    virtual bool IsInterstitialThrottled() const = 0;
};

/// Over whichever IAdsProvider is bound.
void BindAdsService(Container& container);

} // namespace korvath
