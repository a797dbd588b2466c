/*
 * Turns rectangles and walls into coloured faces, gathered into one mesh part per material. Floor,
 * Panel, Slab and Skirt only work out corners and hand them to Quad, Band is made of three Skirts,
 * and Add brings in a ready triangle surface instead. Wall supplies the coordinates that most of
 * them share, and Finished copies the parts out.
 */
#include "city_mesh.h"

namespace korvath::asset_builder::city {

Coat Coat::Shaded(float brightness) const {
    return {Vec4(glm::min(Vec3(color) * brightness, 1.0f), color.a), material};
}

Vec3 OnGround(Vec2 point, float height) {
    return {point.x, height, point.y};
}

// A negative margin grows the area, as Band does for its outer outline. A positive one must stay
// under half the shorter side, or the corners change places.
Rect Inset(const Rect& area, float margin) {
    return Rect::FromCorners(area.Min() + margin, area.Max() - margin);
}

Wall Wall::Of(const Rect& area, int side) {
    const Vec2 low = area.Min();
    const Vec2 high = area.Max();
    // Each wall starts where the next in order ends, so (side + 1) % 4 is the neighbour at a
    // wall's start; AddZipPoints relies on that.
    const Wall walls[] = {{OnGround(low), axis::Back, area.width},
                          {OnGround({low.x, high.y}), axis::Left, area.height},
                          {OnGround(high), axis::Forward, area.width},
                          {OnGround({high.x, low.y}), axis::Right, area.height}};
    return walls[side];
}

Vec3 Wall::At(float along, float height, float out) const {
    // For side 0 of an area whose low corner is (2, 3), At(4, 1, 0.5) is (6, 1, 2.5).
    return start + Cross(normal, axis::Up) * along + axis::Up * height + normal * out;
}

float Wall::Heading() const {
    return std::atan2(normal.x, normal.z) * RadiansToDegrees;
}

Wall Wall::Blade(float along, float bladeLength, bool facesRight) const {
    const Vec3 right = Cross(normal, axis::Up);
    // A wall starts at its left end as seen from the front: that is the outer tip for a blade
    // facing right, and the foot at the wall for one facing left.
    return {At(along, 0.0f, facesRight ? bladeLength : 0.0f), facesRight ? right : -right,
            bladeLength};
}

void CityMesh::Quad(const std::array<Vec3, 4>& corners, const Coat& coat, const Rect& uv) {
    MeshPart& part = PartOf(coat.material);
    const auto first = static_cast<std::uint32_t>(part.positions.size());
    part.positions.insert(part.positions.end(), corners.begin(), corners.end());
    // The cross product of the diagonals gives all four corners one normal, even if the quad is
    // slightly bent.
    part.normals.insert(part.normals.end(), 4,
                        glm::normalize(Cross(corners[2] - corners[0], corners[3] - corners[1])));
    part.colors.insert(part.colors.end(), 4, coat.color);
    part.uvs.insert(part.uvs.end(), {{uv.x, uv.Max().y}, uv.Min(), {uv.Max().x, uv.y}, uv.Max()});
    part.indices.insert(part.indices.end(),
                        {first, first + 1, first + 2, first, first + 2, first + 3});
}

void CityMesh::Floor(const Rect& area, float height, const Coat& coat, float tile) {
    const Vec2 low = area.Min();
    const Vec2 high = area.Max();
    Quad({OnGround(low, height), OnGround({low.x, high.y}, height), OnGround(high, height),
          OnGround({high.x, low.y}, height)},
         coat, {low.x / tile, -high.y / tile, area.width / tile, area.height / tile});
}

void CityMesh::Panel(const Wall& wall, const Rect& area, float out, const Coat& coat,
                     const Rect& uv) {
    const Vec2 high = area.Max();
    Quad({wall.At(area.x, area.y, out), wall.At(area.x, high.y, out), wall.At(high.x, high.y, out),
          wall.At(high.x, area.y, out)},
         coat, uv);
}

void CityMesh::Slab(const Wall& wall, const Rect& area, float out, const Coat& coat) {
    const Vec2 high = area.Max();
    const Vec2 rim[] = {area.Min(), {area.x, high.y}, high, {high.x, area.y}, area.Min()};
    Panel(wall, area, out, coat);
    // The edges run left, top, right, bottom. The bottom is left out for a slab that starts at the
    // wall's foot, and the back never gets a face.
    for (int edge = 0; edge < (area.y > 0.0f ? 4 : 3); ++edge) {
        const Vec2 from = rim[edge];
        const Vec2 to = rim[edge + 1];
        Quad({wall.At(from.x, from.y), wall.At(to.x, to.y), wall.At(to.x, to.y, out),
              wall.At(from.x, from.y, out)},
             coat);
    }
}

// Between outlines at one height, going from the outer to the inner gives a ring that faces up.
// Going straight down makes the faces look inward, as the inside of a roof's rim needs.
void CityMesh::Skirt(const Rect& from, float fromHeight, const Rect& to, float toHeight,
                     const Coat& coat) {
    for (int side = 0; side < 4; ++side) {
        const Wall low = Wall::Of(from, side);
        const Wall high = Wall::Of(to, side);
        Quad({low.At(0.0f, fromHeight), high.At(0.0f, toHeight), high.At(high.length, toHeight),
              low.At(low.length, fromHeight)},
             coat);
    }
}

void CityMesh::Band(const Rect& area, float bottom, float top, float out, const Coat& coat) {
    const Rect outer = Inset(area, -out);
    // AddRimBlocks depends on this share: a roof's band is 0.85 high and starts 0.55 below the
    // top, so its belly lies 0.3825 up, about 0.17 below the top.
    const float belly = Lerp(bottom, top, 0.45f);
    Skirt(area, bottom, outer, belly, coat.Shaded(0.9f));
    Skirt(outer, belly, outer, top, coat);
    Skirt(outer, top, area, top, coat);
}

void CityMesh::Add(const Surface& surface, float creaseDegrees) {
    const std::vector<Vec3> normals = surface.Normals(creaseDegrees);
    // Vertices are shared only within this call. The material is part of the key because an index
    // counts within its own part, and the normal keeps creases sharp.
    std::map<std::tuple<int, std::array<long, 3>, std::array<long, 3>, std::array<long, 3>>,
             std::uint32_t>
        known;
    for (std::size_t index = 0; index < surface.triangles.size(); ++index) {
        const Surface::Triangle& triangle = surface.triangles[index];
        const auto isOnGround = [](Vec3 corner) { return std::abs(corner.y) < 0.001f; };
        // Faces that lie on the ground looking down are dropped, as nobody sees them.
        if (normals[index * 3].y < 0.0f && std::ranges::all_of(triangle.corners, isOnGround)) {
            continue;
        }
        const Coat coat(triangle.paint);
        MeshPart& part = PartOf(coat.material);
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const Vec3 position = triangle.corners[corner];
            const Vec3 normal = normals[index * 3 + corner];
            const auto [vertex, isNew] = known.try_emplace(
                {coat.material, GridPoint(position), GridPoint(normal), GridPoint(coat.color)},
                part.positions.size());
            if (isNew) {
                part.positions.push_back(position);
                part.normals.push_back(normal);
                part.colors.push_back(coat.color);
                // An empty entry keeps the uvs as long as the positions.
                part.uvs.emplace_back();
            }
            part.indices.push_back(vertex->second);
        }
    }
}

MeshData CityMesh::Finished() const {
    MeshData mesh;
    for (const auto& [material, part] : _parts) {
        mesh.parts.push_back(part);
    }
    return mesh;
}

MeshPart& CityMesh::PartOf(int material) {
    // The part is created on first use. References into a std::map stay valid when others are
    // added.
    MeshPart& part = _parts[material];
    part.material = material;
    return part;
}

} // namespace korvath::asset_builder::city
