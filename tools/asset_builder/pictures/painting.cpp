/*
 * Paints outlines onto a grid of pixels and turns the result into 8-bit image data. For each pixel
 * near the outline, Draw multiplies the brush's colour by its coverage, which comes from the
 * distance to the edge, and blends that into what is there. Pixels stay premultiplied until Finish
 * divides the alpha out again.
 */
#include "painting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace korvath::asset_builder::pictures {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Starts inside out, so the first point sets both corners. For an outline without points it stays
// so, and Draw's loops then cover no pixel.
struct Box {
    vec2 low{std::numeric_limits<float>::max()};
    vec2 high{std::numeric_limits<float>::lowest()};
};

Box BoundsOf(const Outline& outline) {
    Box box;
    for (const Contour& contour : outline) {
        for (vec2 point : contour.points) {
            box = {glm::min(box.low, point), glm::max(box.high, point)};
        }
    }
    return box;
}

// Depends on nothing but the cell, so the same picture gets the same noise in every build.
// Unsigned arithmetic makes overflow and negative cells well defined.
float LatticeValue(glm::ivec2 cell) {
    std::uint32_t hash = static_cast<std::uint32_t>(cell.x) * 0x9e3779b1u ^
                         static_cast<std::uint32_t>(cell.y) * 0x85ebca6bu;
    hash = (hash ^ (hash >> 15)) * 0x2c1b3c6du;
    return static_cast<float>(hash ^ (hash >> 13)) * 0x1p-32f;
}

/// Cloudy noise between 0 and 1, with blotches about one unit across.
float Noise(vec2 point) {
    float sum = 0.0f;
    for (float weight : {4.0f / 7.0f, 2.0f / 7.0f, 1.0f / 7.0f}) {
        const glm::ivec2 cell(glm::floor(point));
        const vec2 blend = glm::smoothstep(0.0f, 1.0f, glm::fract(point));
        const auto row = [&](int y) {
            return std::lerp(LatticeValue({cell.x, y}), LatticeValue({cell.x + 1, y}), blend.x);
        };
        sum += weight * std::lerp(row(cell.y), row(cell.y + 1), blend.y);
        // Each layer has blotches half as large and half the weight. The shift keeps the layers'
        // lattices from meeting at the origin.
        point = point * 2.0f + 17.3f;
    }
    return sum;
}

vec4 ColorAt(const Brush& brush, const Box& box, vec2 point) {
    if (brush.colors.size() == 1) {
        return brush.colors.front();
    }
    // At least half a pixel, so that a flat outline, such as a level line, does not divide by
    // zero.
    const vec2 halfSize = glm::max((box.high - box.low) / 2.0f, 0.5f);
    const vec2 offset = (point - (box.low + box.high) / 2.0f) / halfSize;
    const float angle = glm::radians(brush.gradientAngle);
    const vec2 direction(std::sin(angle), -std::cos(angle));
    // The largest value the dot product takes within the bounds, so the gradient spans them from
    // corner to corner. At 45 degrees it is 1.414, and the top right corner, offset (1, -1), gets
    // progress 1.
    const float reach = std::abs(direction.x) + std::abs(direction.y);
    const float progress =
        brush.radial ? glm::length(offset) : 0.5f + 0.5f * glm::dot(offset, direction) / reach;

    const float position =
        std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(brush.colors.size() - 1);
    // Capped so that `stop + 1` exists: with three colours, position 2 becomes stop 1 mixed fully
    // to the next.
    const std::size_t stop = std::min(static_cast<std::size_t>(position), brush.colors.size() - 2);
    return glm::mix(brush.colors[stop], brush.colors[stop + 1],
                    position - static_cast<float>(stop));
}

float CoverageAt(const Outline& outline, const Brush& brush, vec2 point) {
    const bool noisy = brush.roughness > 0.0f || brush.grain > 0.0f;
    // Without noise, 0.5 makes the roughness term below zero.
    const float noise = noisy ? Noise(point / brush.noiseSize) : 0.5f;
    const float distance = SignedDistance(outline, point, !brush.strokeWidth) -
                           brush.strokeWidth.value_or(0.0f) / 2.0f - brush.grow +
                           brush.roughness * (2.0f * noise - 1.0f);
    // A sharp edge still fades over one pixel: half covered at distance 0, fully at -0.5.
    const float coverage = brush.blur > 1.0f
                               ? glm::smoothstep(0.0f, 1.0f, 0.5f - distance / brush.blur)
                               : std::clamp(0.5f - distance, 0.0f, 1.0f);
    return coverage * (1.0f - brush.grain * noise) * brush.opacity;
}

// Both colours are premultiplied. Inside leaves the alpha below unchanged, as `paint.a * under.a +
// under.a * (1 - paint.a)` is `under.a`.
vec4 Blended(vec4 under, vec4 paint, Blend blend) {
    switch (blend) {
    case Blend::Add:
        return glm::min(under + paint, 1.0f);
    case Blend::Erase:
        return under * (1.0f - paint.a);
    case Blend::Inside:
        return paint * under.a + under * (1.0f - paint.a);
    case Blend::Over:
        break;
    }
    return paint + under * (1.0f - paint.a);
}

} // namespace

Painting::Painting(int width, int height)
    : _width(width), _height(height),
      _pixels(static_cast<std::size_t>(width) * height, vec4(0.0f)) {}

void Painting::Draw(const Outline& outline, const Brush& brush) {
    const Box box = BoundsOf(outline);
    // How far paint can reach beyond the points. Anything new that widens the edge must be added
    // here, or it is cut off.
    const float margin = 1.0f + (brush.strokeWidth.value_or(0.0f) + brush.blur) / 2.0f +
                         std::max(brush.grow, 0.0f) + brush.roughness;
    const vec2 size(_width, _height);
    // Clamped before the conversion, so that far-off points fit an int.
    const glm::ivec2 first(glm::clamp(box.low - margin, vec2(0.0f), size));
    const glm::ivec2 end(glm::clamp(box.high + margin + 1.0f, vec2(0.0f), size));
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            const vec2 point = vec2(x, y) + 0.5f;
            const vec4 color = ColorAt(brush, box, point);
            const float alpha = color.a * CoverageAt(outline, brush, point);
            vec4& pixel = _pixels[y * _width + x];
            pixel = Blended(pixel, vec4(vec3(color), 1.0f) * alpha, brush.blend);
        }
    }
}

vec3 Painting::StraightColorAt(int x, int y, vec3 fallback) const {
    constexpr float faintest = 1.0f / 512.0f;
    // Tries the pixel alone, then the 5 by 5 around it. Summing premultiplied colours weights each
    // by its alpha.
    for (int reach : {0, 2}) {
        vec4 sum(0.0f);
        for (int row = std::max(y - reach, 0); row <= std::min(y + reach, _height - 1); ++row) {
            for (int column = std::max(x - reach, 0); column <= std::min(x + reach, _width - 1);
                 ++column) {
                sum += _pixels[row * _width + column];
            }
        }
        if (sum.a > faintest) {
            return vec3(sum) / sum.a;
        }
    }
    return fallback;
}

ImageData Painting::Finish() const {
    // Slightly above zero, so that a wholly transparent picture has a colour to divide out: white.
    vec4 total(1e-6f);
    for (const vec4& pixel : _pixels) {
        total += pixel;
    }
    ImageData image = ImageData::Blank(_width, _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const vec4 color(StraightColorAt(x, y, vec3(total) / total.a),
                             _pixels[y * _width + x].a);
            for (int channel = 0; channel < 4; ++channel) {
                image.Pixel(x, y)[channel] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(color[channel], 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    return image;
}

} // namespace korvath::asset_builder::pictures
