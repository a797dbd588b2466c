#pragma once

#include <optional>

#include "surface.h"

namespace korvath::asset_builder {

/// A skin stretched over a row of rings: the shape behind limbs, trunks, heads, tubes and balls.
struct Loft {
    struct Ring {
        Vec3 centre{0.0f};
        Vec2 radii{0.0f};    ///< Along `across` and `front`.
        float square = 0.0f; ///< 0 is an ellipse, 1 nearly a rectangle, below 0 a diamond.
        float gap = 0.0f;    ///< Degrees left open on either side of the front of a hollow loft.
        Paint paint;         ///< Of the band from this ring to the next.
        Vec3 across{1.0f, 0.0f, 0.0f};
        Vec3 front{0.0f, 0.0f, 1.0f};

        /// The point at `degrees` from the front towards `across`, moved outwards by `lift`.
        Vec3 Point(float degrees, float lift = 0.0f) const;
    };

    /// One edge of a patch: how far along the loft's axis it lies, and the angles that it spans.
    struct PatchRow {
        float level = 0.0f;
        Vec2 arc{0.0f};
    };

    std::vector<Ring> rings;
    Vec3 axis{0.0f, 1.0f, 0.0f};
    int sides = 12;
    float wall = 0.0f; ///< Above 0 the loft is hollow, with a wall this thick.
    Paint lining;      ///< Of a hollow loft's inside.

    /// Puts `steps` - 1 rings on a smooth curve between each two.
    void Smooth(int steps);
    /// Turns each ring to face along the path through the centres.
    void FollowPath();
    /// Closes the first or last ring with a dome that is `height` times its smaller radius high.
    void AddDome(bool atStart, float height);

    Surface Skin() const;
    /// A raised piece that lies on the loft, such as a visor, a belt or a lapel.
    Surface Patch(std::span<const PatchRow> rows, float lift, const Paint& paint,
                  bool coarse) const;

private:
    float LevelOf(const Ring& ring) const { return glm::dot(ring.centre, axis); }
    Ring RingAt(float level) const;
    std::vector<PatchRow> Refine(std::span<const PatchRow> rows, float degreesPerStep) const;
};

} // namespace korvath::asset_builder
