/*
 * Measures, for each pixel of a padded copy of the shape, the distance to the nearest inside and
 * outside pixel, and subtracts the two. Both grids hold squared distances at full resolution,
 * which Transform spreads along columns and then rows with one reused LineTransform. The roots are
 * taken afterwards, and every second pixel is sampled through a small filter to halve the size.
 */
#include "engine/canvas/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace korvath {
namespace {

// Stands for infinity but stays finite, so that the difference of two such values is 0 and not
// NaN.
constexpr float Far = 1e10f;

/// The exact squared-distance transform of one row or column, as a lower envelope of parabolas.
class LineTransform {
public:
    // There is one border more than sites, as each stretch of the envelope needs both its ends.
    explicit LineTransform(int longest)
        : _values(longest), _sites(longest), _borders(longest + 1) {}

    // Parabola k, centred on _sites[k], is the lowest between _borders[k] and _borders[k + 1]. The
    // stride lets the same code walk a row or a column, and the values are copied first because
    // the line is overwritten.
    void Apply(float* line, int stride, int length) {
        for (int i = 0; i < length; ++i) {
            _values[i] = line[i * stride];
        }
        int top = 0;
        _sites[0] = 0;
        _borders[0] = -Far;
        _borders[1] = Far;
        for (int i = 1; i < length; ++i) {
            float border = Crossing(i, _sites[top]);
            // A parabola that the new one undercuts before its own stretch begins is nowhere
            // lowest and is dropped.
            while (top > 0 && border <= _borders[top]) {
                border = Crossing(i, _sites[--top]);
            }
            _sites[++top] = i;
            _borders[top] = border;
            _borders[top + 1] = Far;
        }
        for (int i = 0, k = 0; i < length; ++i) {
            while (k < top && _borders[k + 1] < float(i)) {
                ++k;
            }
            const int gap = i - _sites[k];
            line[i * stride] = _values[_sites[k]] + float(gap * gap);
        }
    }

private:
    float Crossing(int a, int b) const {
        // Where the two parabolas meet; a and b must differ. Sites 4 and 0 with equal values meet
        // at 16 / 8 = 2, and raising the value at 4 to 8 moves that to 3.
        return (_values[a] - _values[b] + float(a * a - b * b)) / float(2 * (a - b));
    }

    std::vector<float> _values;
    std::vector<int> _sites;
    std::vector<float> _borders;
};

// Squared distances add up by axis, so two passes suffice: 3 across and 4 down give 9 + 16 = 25.
void Transform(std::vector<float>& grid, int width, int height) {
    LineTransform line(std::max(width, height));
    for (int x = 0; x < width; ++x) {
        line.Apply(&grid[x], width, height);
    }
    for (int y = 0; y < height; ++y) {
        line.Apply(&grid[y * width], 1, width);
    }
}

/// The mean round the block of four at (x, y). Reaching beyond the block irons out the ripple that
/// measuring between pixel centres leaves along slanted edges.
float SmoothedAt(const std::vector<float>& grid, int width, int x, int y) {
    // The weights sum to 1, so an even area keeps its value.
    constexpr float weights[] = {0.15f, 0.35f, 0.35f, 0.15f};
    const int height = int(grid.size()) / width;
    float sum = 0.0f;
    for (int row = 0; row < 4; ++row) {
        const int start = std::clamp(y + row - 1, 0, height - 1) * width;
        for (int column = 0; column < 4; ++column) {
            sum += weights[row] * weights[column] *
                   grid[start + std::clamp(x + column - 1, 0, width - 1)];
        }
    }
    return sum;
}

} // namespace

GreyBitmap MakeDistanceField(const GreyBitmap& coverage, int spread) {
    GreyBitmap field;
    // Odd sizes round up: a width of 5 with a spread of 8 becomes 3 + 16 = 19, measured on a grid
    // 38 wide.
    field.width = (coverage.width + 1) / 2 + 2 * spread;
    field.height = (coverage.height + 1) / 2 + 2 * spread;
    const int width = field.width * 2;
    const int height = field.height * 2;

    // The starting values describe empty space, so the padding and uncovered pixels need no
    // writing.
    std::vector<float> toInside(width * height, Far);
    std::vector<float> toOutside(width * height, 0.0f);
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            const int value = coverage.pixels[y * coverage.width + x];
            if (value == 0) {
                continue;
            }
            // A partly covered pixel says how far the outline is from the pixel's centre.
            const float inside = float(value) / 255.0f - 0.5f;
            const int index = (y + 2 * spread) * width + x + 2 * spread;
            toInside[index] = inside < 0.0f ? inside * inside : 0.0f;
            toOutside[index] = value == 255 ? Far : (inside > 0.0f ? inside * inside : 0.0f);
        }
    }
    Transform(toInside, width, height);
    Transform(toOutside, width, height);

    std::vector<float> signedDistance(toInside.size());
    std::ranges::transform(toOutside, toInside, signedDistance.begin(),
                           [](float out, float in) { return std::sqrt(out) - std::sqrt(in); });

    field.pixels.reserve(field.width * field.height);
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            // Distances were measured in full-size pixels, of which two make one here.
            const float distance = SmoothedAt(signedDistance, width, 2 * x, 2 * y) / 2.0f;
            // With a spread of 8, a point 4 pixels inside gets 0.5 + 0.25 = 0.75, stored as 191.
            const float level = std::clamp(0.5f + 0.5f * distance / float(spread), 0.0f, 1.0f);
            field.pixels.push_back(static_cast<std::uint8_t>(std::lround(level * 255.0f)));
        }
    }
    return field;
}

} // namespace korvath
