#pragma once

#include "engine/assets/image_data.h"
#include "plan.h"

namespace korvath::asset_builder::city {

/// A facade's texture holds this many bays across and storeys up, each a little different.
inline constexpr int FacadeRepeat = 4;

/// The masks that the "Facade" shader reads.
ImageData DrawFacade(const Facade& facade);
/// Grey flagstones, eight across, for a colour to multiply.
ImageData DrawPaving();

} // namespace korvath::asset_builder::city
