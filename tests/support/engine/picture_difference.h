#pragma once

#include "engine/assets/image_data.h"

#include <cstdlib>
#include <optional>

namespace korvath {

/// How far apart two pictures of the same size are at a pixel: the sum of the differences of its
/// red, green and blue, from 0 to 765.
inline int ColourDifference(const ImageData& a, const ImageData& b, int x, int y) {
    const std::uint8_t* p = a.Pixel(x, y);
    const std::uint8_t* q = b.Pixel(x, y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
}

/// Pixels from (x, y), the top row first, as in the pictures.
struct PixelRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The pixels at which two pictures of the same size differ by more than `threshold`, in the
/// region or in the whole picture.
inline int ChangedPixels(const ImageData& a, const ImageData& b, int threshold,
                         std::optional<PixelRegion> region = std::nullopt) {
    const PixelRegion area = region.value_or(PixelRegion{0, 0, a.width, a.height});
    int changed = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            changed += ColourDifference(a, b, x, y) > threshold ? 1 : 0;
        }
    }
    return changed;
}

} // namespace korvath
