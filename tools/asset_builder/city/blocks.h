#pragma once

#include "works.h"

namespace korvath::asset_builder::city {

/// One block of the map, kerb to kerb: houses, a yard, or a plaza that is a mission site.
void AddBlock(Works& works, const Block& block, const Rect& area);

/// Cuts an area into that many columns and rows of slightly uneven lots.
std::vector<Rect> CutIntoLots(Works& works, const Rect& area, glm::ivec2 count);

} // namespace korvath::asset_builder::city
