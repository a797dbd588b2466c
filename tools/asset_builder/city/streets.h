#pragma once

#include "grid.h"
#include "works.h"

namespace korvath::asset_builder::city {

/// Every road and crossing, with markings and the volumes in which a swing always finds a hold.
void AddRoads(Works& works, const Grid& grid);

/// A paved area with its kerb. `hole` is left bare, for buildings or other paving.
void AddPavement(Works& works, const Rect& area, const Rect& hole, const Paint& paint);

/// The lamps, trees and parked cars along one side of a block.
void FurnishKerb(Works& works, const District& district, const Wall& kerb);

} // namespace korvath::asset_builder::city
