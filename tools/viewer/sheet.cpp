/*
 * Copies pictures onto a grid and paints bars on them, working on rows of four-byte pixels.
 */
#include "sheet.h"

#include <algorithm>

#include "engine/render/packed_color.h"

namespace korvath::viewer {

ImageData MakeSheet(const std::vector<ImageData>& tiles, int columns) {
    const int count = static_cast<int>(tiles.size());
    // The first tile sets the size for all of them, and at() throws if there is none.
    const int width = tiles.at(0).width;
    const int height = tiles.at(0).height;
    columns = Clamp(columns, 1, count);
    // Rounds the rows up: 7 tiles in 3 columns need (7 + 3 - 1) / 3 = 3.
    ImageData sheet = ImageData::Blank(width * columns, height * ((count + columns - 1) / columns));
    for (int index = 0; index < count; ++index) {
        for (int y = 0; y < height; ++y) {
            // In 3 columns, tile 4 goes to column 1 of row 1.
            std::copy_n(tiles[index].Pixel(0, y), width * 4,
                        sheet.Pixel(index % columns * width, index / columns * height + y));
        }
    }
    return sheet;
}

void PaintBar(ImageData& tile, float share, int thickness, Color color) {
    const int length = FloorToInt(Clamp01(share) * static_cast<float>(tile.width));
    for (int y = 0; y < std::min(thickness, tile.height); ++y) {
        for (int x = 0; x < length; ++x) {
            std::ranges::copy(Pack(color), tile.Pixel(x, y));
        }
    }
}

} // namespace korvath::viewer
