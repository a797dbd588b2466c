#pragma once

#include <vector>

#include "engine/core/math.h"

namespace korvath::asset_builder {

enum class Finish { Matte, Gloss, Glow, Sheer };

struct Paint {
    Vec4 color{1.0f};
    Finish finish = Finish::Matte;

    bool operator==(const Paint&) const = default;
};

/// Loose painted triangles, as shapes are made before they get normals and a skin.
struct Surface {
    struct Triangle {
        std::array<Vec3, 3> corners;
        Paint paint;
    };

    std::vector<Triangle> triangles;
    int damageStage = 0; ///< The stage of its figure's damage from which it shows.

    /// Triangles without area are dropped.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, const Paint& paint);
    /// Joins two rows of equally many points.
    void AddStrip(std::span<const Vec3> from, std::span<const Vec3> to, const Paint& paint);
    /// Closes a row of points, whose last repeats its first, around their middle.
    void AddFan(std::span<const Vec3> rim, Vec3 middle, const Paint& paint);
    void Flip();
    /// Flips a closed surface if it is inside out.
    void FaceOutwards();
    /// A mirroring matrix keeps the outside out.
    void Transform(const Mat4& matrix);
    /// Three normals for each triangle. Edges flatter than `creaseDegrees` are shaded smoothly.
    std::vector<Vec3> Normals(float creaseDegrees) const;
};

/// A point rounded to a twentieth of a millimetre, so that equal points can be found.
std::array<long, 3> GridPoint(Vec3 point);

} // namespace korvath::asset_builder
