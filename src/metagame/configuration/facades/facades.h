#pragma once

namespace korvath {

class Container;

// These bind the interfaces of the folder above. Each facade needs only an IGameConfigProvider.

/// Feature switches, global settings, quality, the roulette and the platform's services.
void BindSettingsFacades(Container& container);
/// Characters, skills and enemies.
void BindUnitFacades(Container& container);
/// The campaign, content packs, chests and daily rewards.
void BindRewardFacades(Container& container);
/// Offers, the shop, promotions and the purchase catalog.
void BindOfferFacades(Container& container);

} // namespace korvath
