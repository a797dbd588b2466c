#pragma once

#include "works.h"

namespace korvath::asset_builder::city {

/// The name board and perhaps the awning of a shop that takes up that stretch of a wall.
void AddShopSign(Works& works, const District& district, const Wall& wall, float from, float to);
/// An upright neon sign that stands out from a wall, with its foot at `height`; none where that is
/// below `clearAbove`, up to which a neighbour stands beside the wall.
void AddBladeSign(Works& works, const District& district, const Wall& wall, float along,
                  float height, float maxHeight, float clearAbove);
/// A hoarding on legs, on a roof at `height`, facing as the wall does.
void AddBillboard(Works& works, const District& district, const Wall& wall, float height);

} // namespace korvath::asset_builder::city
