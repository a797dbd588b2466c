#pragma once

#include <map>

#include "../models/surface.h"
#include "engine/assets/model_data.h"
#include "engine/core/geometry.h"

namespace korvath::asset_builder::city {

/// The materials that every city has, by index. Those of its facades follow.
enum MaterialIndex { Plain, Neon, Halo, Ground, Paving, Water, FirstFacade };

/// What a face is covered with.
struct Coat {
    Coat(Vec4 color, int material = Plain) : color(color), material(material) {}
    Coat(const Paint& paint) : Coat(paint.color, paint.finish == Finish::Glow ? Neon : Plain) {}

    Coat Shaded(float brightness) const;

    Vec4 color;
    int material;
};

/// The rectangles of a plan lie on the ground: their y is the world's z.
Vec3 OnGround(Vec2 point, float height = 0.0f);
Rect Inset(const Rect& area, float margin);

/// One upright side of something, with coordinates as seen from outside it.
struct Wall {
    static constexpr std::string_view Compass = "SWNE";
    /// The side of that index in `Compass`.
    static Wall Of(const Rect& area, int side);

    /// `along` from its left end, and `out` in front of it.
    Vec3 At(float along, float height, float out = 0.0f) const;
    /// Degrees of the direction in which it faces.
    float Heading() const;
    /// The wall that stands out at a right angle from `along`, facing left or right.
    Wall Blade(float along, float length, bool facesRight) const;

    Vec3 start;
    Vec3 normal;
    float length = 0.0f;
};

/// Flat faces, sorted by material. Hidden sides are left out, since every triangle costs.
class CityMesh {
public:
    /// Corners go clockwise from the bottom left, seen from the front.
    void Quad(const std::array<Vec3, 4>& corners, const Coat& coat, const Rect& uv = {0, 0, 1, 1});
    /// Faces up. A texture repeats every `tile` metres.
    void Floor(const Rect& area, float height, const Coat& coat, float tile = 1.0f);
    /// `area` is in the wall's coordinates.
    void Panel(const Wall& wall, const Rect& area, float out, const Coat& coat,
               const Rect& uv = {0, 0, 1, 1});
    /// A box that stands `out` from a wall.
    void Slab(const Wall& wall, const Rect& area, float out, const Coat& coat);
    /// Four faces from one outline to another, which face out when the second is higher.
    void Skirt(const Rect& from, float fromHeight, const Rect& to, float toHeight,
               const Coat& coat);
    /// A moulding all round a building.
    void Band(const Rect& area, float bottom, float top, float out, const Coat& coat);
    void Add(const Surface& surface, float creaseDegrees);

    MeshData Finished() const;

private:
    MeshPart& PartOf(int material);

    std::map<int, MeshPart> _parts;
};

} // namespace korvath::asset_builder::city
