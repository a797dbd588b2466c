/*
 * Builds and reshapes a loose list of triangles and computes smooth normals for it. Strips and
 * fans go through AddTriangle(), which drops empty triangles, so callers may pass outlines with
 * repeated points. Triangles share no vertices. Corners count as the same point when GridPoint()
 * puts them in the same cell, which Normals() and the merging in AddToMesh() rely on.
 */
#include "surface.h"

namespace korvath::asset_builder {
namespace {

// Points along the normal of a counter-clockwise triangle, and is twice as long as its area.
Vec3 AreaVector(const std::array<Vec3, 3>& corners) {
    return glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
}

float AngleAt(const std::array<Vec3, 3>& corners, int corner) {
    const Vec3 one = glm::normalize(corners[(corner + 1) % 3] - corners[corner]);
    const Vec3 other = glm::normalize(corners[(corner + 2) % 3] - corners[corner]);
    // The clamp keeps rounding from pushing the cosine out of the range of acos.
    return std::max(std::acos(std::clamp(glm::dot(one, other), -1.0f, 1.0f)), 0.001f);
}

} // namespace

void Surface::AddTriangle(Vec3 a, Vec3 b, Vec3 c, const Paint& paint) {
    // Normals() normalizes this vector, which would fail for a length of zero.
    if (glm::length(AreaVector({a, b, c})) > 1e-7f) {
        triangles.push_back({{a, b, c}, paint});
    }
}

void Surface::AddStrip(std::span<const Vec3> from, std::span<const Vec3> to, const Paint& paint) {
    for (std::size_t i = 0; i + 1 < from.size(); ++i) {
        // A skewed quad is split along its short diagonal. Otherwise the diagonals change direction
        // halfway, so that a symmetric shape stays symmetric.
        const float skew = Distance(from[i + 1], to[i]) - Distance(from[i], to[i + 1]);
        // With 9 points, quads 0 to 3 split one way and 4 to 7 the other.
        if (std::abs(skew) > 1e-4f ? skew > 0.0f : 2 * i + 1 < from.size()) {
            AddTriangle(from[i], from[i + 1], to[i + 1], paint);
            AddTriangle(from[i], to[i + 1], to[i], paint);
        } else {
            AddTriangle(from[i], from[i + 1], to[i], paint);
            AddTriangle(from[i + 1], to[i + 1], to[i], paint);
        }
    }
}

void Surface::AddFan(std::span<const Vec3> rim, Vec3 middle, const Paint& paint) {
    // The far side is a single point, so one triangle of each quad is empty and gets dropped.
    AddStrip(rim, std::vector<Vec3>(rim.size(), middle), paint);
}

void Surface::Flip() {
    for (Triangle& triangle : triangles) {
        std::swap(triangle.corners[1], triangle.corners[2]);
    }
}

void Surface::FaceOutwards() {
    float volume = 0.0f;
    for (const Triangle& triangle : triangles) {
        const Vec3 offset = triangle.corners[0] - triangles.front().corners[0];
        // Sums six times the signed volume, which is negative when a closed surface faces inwards.
        volume += glm::dot(offset, AreaVector(triangle.corners));
    }
    if (volume < 0.0f) {
        Flip();
    }
}

void Surface::Transform(const Mat4& matrix) {
    for (Triangle& triangle : triangles) {
        for (Vec3& corner : triangle.corners) {
            corner = Vec3(matrix * Vec4(corner, 1.0f));
        }
    }
    // A mirroring matrix reverses the winding, so it is turned back.
    if (glm::determinant(matrix) < 0.0f) {
        Flip();
    }
}

std::vector<Vec3> Surface::Normals(float creaseDegrees) const {
    struct Contribution {
        Vec3 normal;
        float weight;
    };
    std::map<std::array<long, 3>, std::vector<Contribution>> around;
    for (const Triangle& triangle : triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            // Weighting by angle makes a flat face count the same however it is split: one corner
            // of 90 degrees equals two of 45.
            around[GridPoint(triangle.corners[corner])].push_back(
                {glm::normalize(AreaVector(triangle.corners)), AngleAt(triangle.corners, corner)});
        }
    }
    // The margin absorbs rounding. With a crease of 0, faces within about 2.5 degrees still blend.
    const float leastAgreement = std::cos(glm::radians(creaseDegrees)) - 0.001f;
    std::vector<Vec3> normals;
    for (const Triangle& triangle : triangles) {
        const Vec3 own = glm::normalize(AreaVector(triangle.corners));
        for (const Vec3& corner : triangle.corners) {
            Vec3 sum(0.0f);
            for (const Contribution& neighbour : around[GridPoint(corner)]) {
                if (glm::dot(neighbour.normal, own) >= leastAgreement) {
                    sum += neighbour.normal * neighbour.weight;
                }
            }
            // Neighbours can cancel out or outweigh the triangle's own side under a wide crease,
            // so its own normal is the fallback.
            normals.push_back(glm::dot(sum, own) > 0.001f ? glm::normalize(sum) : own);
        }
    }
    return normals;
}

std::array<long, 3> GridPoint(Vec3 point) {
    // The odd offset keeps round numbers away from the borders between cells.
    const Vec3 scaled = point * 20000.0f + 0.137f;
    return {std::lround(scaled.x), std::lround(scaled.y), std::lround(scaled.z)};
}

} // namespace korvath::asset_builder
