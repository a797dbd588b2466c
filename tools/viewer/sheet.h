#pragma once

#include <vector>

#include "engine/assets/image_data.h"
#include "engine/core/color.h"

namespace korvath::viewer {

/// Lays pictures of one size out in rows, left to right.
ImageData MakeSheet(const std::vector<ImageData>& tiles, int columns);

/// Paints a bar along the top of the picture, over that share of its width.
void PaintBar(ImageData& tile, float share, int thickness, Color color);

} // namespace korvath::viewer
