/*
 * Computes textures from formulas. DrawBuiltInSprite looks an id up in Shapes, and DrawShape asks
 * that entry for the opacity at each pixel; the pixels are white, so the shape lies in alpha
 * alone. The clouds take another path: DrawCloud heaps random discs and writes light and cover
 * into one band of a shared image.
 */
#include "engine/render/effects/sprites.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/render/packed_color.h"

namespace korvath {
namespace {

/// Covers what lies `inside` an edge, with a narrow soft border.
float Cover(float inside) {
    // The border is 1 / 24 of a unit wide, about 2.7 pixels in DrawShape, which has 64 to the
    // unit.
    return Clamp01(inside * 24.0f);
}

float Heading(Vec2 point) {
    return std::atan2(point.y, point.x);
}

struct Shape {
    std::string_view id;
    float (*opacity)(Vec2 point); ///< The point runs from -1 to 1 each way.
};

constexpr Shape Shapes[] = {
    {"@glow", [](Vec2 point) { return std::pow(Clamp01(1.0f - Length(point)), 1.7f); }},
    {"@disc", [](Vec2 point) { return Cover(0.97f - Length(point)); }},
    {"@blob", [](Vec2 point) { return SmoothStep(0.0f, 1.0f, (0.98f - Length(point)) * 2.0f); }},
    {"@ring",
     [](Vec2 point) {
         // Clear up to radius 0.62 and full at 0.92. Squaring pushes the weight outwards: halfway,
         // at 0.77, opacity is 0.25.
         const float inward = Clamp01((Length(point) - 0.62f) / 0.3f);
         return Cover(0.97f - Length(point)) * inward * inward;
     }},
    {"@star",
     [](Vec2 point) {
         return Cover(1.0f - std::sqrt(std::abs(point.x)) - std::sqrt(std::abs(point.y)));
     }},
    {"@burst",
     [](Vec2 point) {
         // The absolute sine falls to zero every 40 degrees, which makes nine spikes. Taking the
         // absolute value also lets the curve meet itself where atan2 jumps from 180 to -180
         // degrees.
         const float spike = 1.0f - std::abs(std::sin(Heading(point) * 4.5f));
         const float reach = 0.48f + 0.12f * std::sin(Heading(point) * 4.0f);
         return Cover(0.38f + spike * spike * reach - Length(point));
     }},
    {"@puff",
     [](Vec2 point) {
         const float edge = 0.76f + 0.2f * std::abs(std::sin(Heading(point) * 2.5f));
         return Clamp01((edge - Length(point)) * 7.0f);
     }},
    {"@shard",
     [](Vec2 point) { return Cover(0.95f - std::abs(point.x) - std::abs(point.y) * 1.8f); }},
    {"@plus",
     [](Vec2 point) {
         const Vec2 reach = glm::abs(point);
         return Cover(0.32f - std::min(reach.x, reach.y)) *
                Cover(0.9f - std::max(reach.x, reach.y));
     }},
    {"@strand", [](Vec2 point) { return Clamp01((1.0f - std::abs(point.y)) * 3.0f); }},
};

ImageData DrawShape(const Shape& shape) {
    constexpr int Size = 128;
    ImageData image = ImageData::Blank(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Samples pixel centres, so each coordinate runs from about -0.992 to 0.992.
            const Vec2 point = (Vec2(x, y) + 0.5f) / (Size * 0.5f) - 1.0f;
            std::ranges::copy(Pack(Color::White().WithAlpha(shape.opacity(point))),
                              image.Pixel(x, y));
        }
    }
    return image;
}

/// A heap of discs on a flat base. Red is where the sun falls.
void DrawCloud(ImageData& image, int top, int height, Random& random) {
    std::vector<Vec3> discs; // Centre and radius, in cloud heights.
    const float peak = random.Range(1.5f, 2.5f);
    for (float x = 0.35f; x < 3.7f; x += random.Range(0.22f, 0.42f)) {
        // Rises from 0 at the left edge to 1 at the peak, then falls to 0 at x = 4, the image's
        // width in cloud heights.
        const float bulk = x < peak ? x / peak : (4.0f - x) / (4.0f - peak);
        const float radius = 0.07f + bulk * random.Range(0.2f, 0.36f);
        discs.emplace_back(x, 0.1f + bulk * bulk * random.Range(0.15f, 0.45f), radius);
        discs.emplace_back(x, 0.1f, radius * 0.9f);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Turns the rows over, so that y grows upwards from the base.
            const Vec2 point = Vec2(x, height - 1 - y) / static_cast<float>(height);
            float body = -1.0f;
            float shade = -1.0f;
            for (const Vec3& disc : discs) {
                const Vec2 offset = (point - Vec2(disc)) * Vec2(0.8f, 1.0f);
                // Taking the greatest depth inside any disc merges them into one outline. The
                // shade discs are smaller and shifted down and to the right, which leaves the
                // upper left rim bright.
                body = std::max(body, disc.z - glm::length(offset));
                shade = std::max(shade, disc.z * 0.85f - glm::length(offset + Vec2(-0.08f, 0.2f)));
            }
            const float lit = Clamp01(0.5f - shade * 14.0f) * 0.6f + point.y * 0.5f;
            // The second factor makes the flat base: nothing shows below y = 0.04, and cover is no
            // longer reduced from about 0.1 up.
            const float cover = Clamp01(body * 45.0f) * Clamp01((point.y - 0.04f) * 16.0f);
            std::ranges::copy(Pack({lit, lit, lit, cover}), image.Pixel(x, top + y));
        }
    }
}

ImageData DrawClouds() {
    constexpr int Height = 128;
    ImageData image = ImageData::Blank(Height * 4, Height * CloudVariants);
    // One generator with a fixed seed runs through the variants, so they differ from one another,
    // and an extra draw in one would change those after it.
    Random random(11);
    for (int variant = 0; variant < CloudVariants; ++variant) {
        DrawCloud(image, variant * Height, Height, random);
    }
    return image;
}

} // namespace

std::optional<ImageData> DrawBuiltInSprite(std::string_view id) {
    if (id == "@clouds") {
        return DrawClouds();
    }
    const Shape* shape = std::ranges::find(Shapes, id, &Shape::id);
    return shape == std::end(Shapes) ? std::nullopt : std::optional(DrawShape(*shape));
}

} // namespace korvath
