/*
 * Computes the city's textures pixel by pixel, with no source images. Draw asks a colour function
 * for each pixel and packs the answer into an image; DrawFacade and DrawPaving supply those
 * functions. A facade pixel starts as plain wall, may be darkened by brickwork, and then has the
 * bay's patches blended over it in order. Variation comes from Scatter, which depends on its
 * arguments alone, so the pixels of one bay agree without shared state.
 */
#include "textures.h"

#include "engine/core/random.h"
#include "engine/render/packed_color.h"

namespace korvath::asset_builder::city {
namespace {

constexpr int BayPixels = 128;
/// The red that leaves a wall's colour as it is.
constexpr float NeutralShade = 0.8f;

/// The same number from 0 to 1 for the same arguments.
float Scatter(int a, int b, int c) {
    // The products of b and c are taken as int, so b must stay below about 20,500 and c below
    // about 1,650.
    return Random(static_cast<std::uint64_t>(a) * 7919 + b * 104729 + c * 1299709).Value();
}

/// The brightness at `place`, counted in stones, of a wall laid with every other row shifted.
float Masonry(Vec2 place, glm::ivec2 period, Vec2 joint, float jointShade, float variety) {
    const int row = FloorToInt(place.y);
    place.x += row % 2 == 0 ? 0.0f : 0.5f;
    const Vec2 within = glm::fract(place);
    if (within.x < joint.x || within.y < joint.y) {
        return jointShade;
    }
    // The modulo lets a stone cut by the right edge match its other half on the left. In an odd
    // row of paving, x 7.75 shifts to 8.25, and stone 8 % 8 is stone 0 again.
    return 1.0f - variety * Scatter(FloorToInt(place.x) % period.x, row % period.y, 0);
}

/// The share of the pixel around `point` that lies inside `area`.
float Coverage(const Rect& area, Vec2 point) {
    const Vec2 low = glm::max(area.Min(), point - 0.5f / BayPixels);
    const Vec2 high = glm::min(area.Max(), point + 0.5f / BayPixels);
    // Clamped before multiplying, since two negative overlaps would give a positive area. A whole
    // pixel counts as 1.
    const Vec2 overlap = glm::max(high - low, 0.0f) * static_cast<float>(BayPixels);
    return overlap.x * overlap.y;
}

Color MaskOf(const Facade& facade, const Facade::Patch& patch, glm::ivec2 bay, Vec2 point) {
    const float shade = patch.shade * NeutralShade;
    // Callers need a patch with some height; FacadePixel ensures it by skipping patches without
    // coverage.
    const float height = InverseLerp(patch.area.y, patch.area.Max().y, point.y);
    switch (patch.kind) {
    case Facade::Patch::Kind::Wall:
        return {shade, 0.0f, 0.0f, 1.0f};
    case Facade::Patch::Kind::Stone:
        return {shade, 0.0f, 0.0f, 0.0f};
    case Facade::Patch::Kind::Lamp:
        return {shade, 1.0f, patch.shade, 1.0f};
    case Facade::Patch::Kind::Glass:
        break;
    }
    // Depends on the bay and facade only, so panes in one bay light up together.
    const bool isLit = Scatter(bay.x, bay.y, facade.material) < facade.litShare;
    const bool inGlint = Repeat(point.x - point.y * 0.7f + Scatter(bay.x, bay.y, 1), 1.0f) < 0.2f;
    // At most 0.86 + 0.2 + 0.1 + 0.09 = 1.25, which brings glass of shade 1 to exactly 1 after
    // NeutralShade.
    const float variety =
        0.86f + 0.2f * Scatter(bay.x, bay.y, 2) + 0.1f * height + (inGlint ? 0.09f : 0.0f);
    return {shade * variety, 1.0f, isLit ? patch.shade * (0.8f + 0.2f * height) : 0.0f, 1.0f};
}

Color FacadePixel(const Facade& facade, glm::ivec2 bay, Vec2 point) {
    Color mask{NeutralShade, 0.0f, 0.0f, 1.0f};
    // Also keeps the period above 0, as Masonry divides by it.
    if (facade.bricks.x >= 1.0f && facade.bricks.y >= 1.0f) {
        mask.r *= 1.04f * Masonry((Vec2(bay) + point) * facade.bricks,
                                  glm::ivec2(facade.bricks) * FacadeRepeat,
                                  facade.bricks / static_cast<float>(BayPixels), 0.88f, 0.1f);
    }
    for (const Facade::Patch& patch : facade.patches) {
        // Patches of equal chance come and go together, so a blind can have its shadow.
        const float coverage = Coverage(patch.area, point);
        if (coverage > 0.0f &&
            Scatter(bay.x, bay.y, FloorToInt(patch.chance * 100.0f)) < patch.chance) {
            mask = Lerp(mask, MaskOf(facade, patch, bay, point), coverage);
        }
    }
    return mask;
}

/// `colorAt` takes pixels from the bottom left corner.
template <class ColorAt>
ImageData Draw(int size, ColorAt colorAt) {
    ImageData image = ImageData::Blank(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Flips y, because the image's first row is its top.
            std::ranges::copy(Pack(colorAt(glm::ivec2(x, y))), image.Pixel(x, size - 1 - y));
        }
    }
    return image;
}

} // namespace

ImageData DrawFacade(const Facade& facade) {
    return Draw(BayPixels * FacadeRepeat, [&facade](glm::ivec2 pixel) {
        // Pixel 130 falls in bay 1 at 2.5 / 128, the middle of its third pixel.
        return FacadePixel(facade, pixel / BayPixels,
                           (Vec2(pixel % BayPixels) + 0.5f) / static_cast<float>(BayPixels));
    });
}

ImageData DrawPaving() {
    constexpr int Stones = 8;
    constexpr int StonePixels = 64;
    return Draw(Stones * StonePixels, [](glm::ivec2 pixel) {
        const float shade = Masonry((Vec2(pixel) + 0.5f) / static_cast<float>(StonePixels),
                                    glm::ivec2(Stones), Vec2(2.0f / StonePixels), 0.82f, 0.085f);
        return Color{shade, shade, shade};
    });
}

} // namespace korvath::asset_builder::city
