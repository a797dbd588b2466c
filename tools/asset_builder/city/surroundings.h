#pragma once

#include "grid.h"
#include "works.h"

namespace korvath::asset_builder::city {

/// What closes the world: quays and the sea in the south and west, a row of houses in the north and
/// east, a skyline all round, and the unseen ground, walls and lid.
void AddSurroundings(Works& works, const Grid& grid);

/// The curtain that warns of the unseen walls. Its lower edge has a vertex every few metres.
ModelData MakeBarrier(const Grid& grid);

} // namespace korvath::asset_builder::city
