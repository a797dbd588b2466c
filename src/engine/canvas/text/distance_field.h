#pragma once

#include <cstdint>
#include <vector>

namespace korvath {

/// A single-channel picture, top row first.
struct GreyBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Turns an antialiased shape into a signed distance field of half its resolution.
///
/// The result is `spread` pixels larger on every side. 128 lies on the outline, 255 is `spread`
/// pixels inside it and 0 as far outside.
GreyBitmap MakeDistanceField(const GreyBitmap& coverage, int spread);

} // namespace korvath
