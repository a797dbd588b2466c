/*
 * Adds the triangles of a surface to a mesh, sorted by finish into mesh parts and with equal
 * corners merged into shared vertices. Given a chain of bones, each new vertex also gets weights
 * from the joints it has passed along the chain. Bone indices are written as joint numbers, which
 * fits because the model builder lists the skin's joints in bone order.
 */
#include "skinning.h"

namespace korvath::asset_builder {
namespace {

/// The direction in which the chain runs through one of its joints.
Vec3 DirectionAt(const Rig& rig, std::span<const int> chain, std::size_t link) {
    const auto position = [&](std::size_t index) { return rig.Bones()[chain[index]].position; };
    // The last joint has no next one, so it uses the step that leads to it. That needs a chain of
    // at least two bones, and neighbouring joints must not coincide.
    const Vec3 step = link + 1 < chain.size() ? position(link + 1) - position(link)
                                              : position(link) - position(link - 1);
    return glm::normalize(step);
}

// Walks along the chain and lets each joint split what is left between the bone before it and the
// rest. With a blend of 0.1, a point 0.05 beyond the joint has passed it by 0.84, so the first
// bone keeps 0.16. A chain of one bone gets the full weight.
void AddWeights(MeshPart& part, Vec3 point, const Rig& rig, std::span<const int> chain) {
    std::vector<std::pair<float, int>> shares;
    float remaining = 1.0f;
    for (std::size_t link = 1; link < chain.size(); ++link) {
        const Rig::Bone& bone = rig.Bones()[chain[link]];
        const float beyond = glm::dot(point - bone.position, DirectionAt(rig, chain, link));
        const float passed = glm::smoothstep(-bone.blend, bone.blend, beyond);
        shares.emplace_back(remaining * (1.0f - passed), chain[link - 1]);
        remaining *= passed;
    }
    shares.emplace_back(remaining, chain.back());
    std::ranges::sort(shares, std::greater());
    shares.resize(2); // Two bones a vertex are markedly cheaper to draw than four.
    // Pads with empty slots, as a vertex stores four.
    shares.resize(4);

    Vec4 weights;
    auto& joints = part.joints.emplace_back();
    for (int slot = 0; slot < 4; ++slot) {
        weights[slot] = shares[slot].first;
        joints[slot] = static_cast<std::uint8_t>(weights[slot] > 0.0f ? shares[slot].second : 0);
    }
    // Dropping shares leaves a sum below 1, so the rest is scaled up: 0.5, 0.3 and 0.2 become
    // 0.625 and 0.375.
    part.weights.push_back(weights / (weights.x + weights.y + weights.z + weights.w));
}

// The reference holds until the next call, which may add a part and move the others.
MeshPart& PartFor(MeshData& mesh, Finish finish) {
    const int material = static_cast<int>(finish);
    const auto found = std::ranges::find(mesh.parts, material, &MeshPart::material);
    return found != mesh.parts.end() ? *found
                                     : mesh.parts.emplace_back(MeshPart{.material = material});
}

} // namespace

void AddToMesh(MeshData& mesh, const Surface& surface, float creaseDegrees, const Rig& rig,
               std::span<const int> chain) {
    using Point = std::array<long, 3>;
    // The finish belongs to the key because the indices count within one mesh part. The map lasts
    // for one call, so separate surfaces do not share vertices.
    std::map<std::tuple<Point, Point, Point, Finish>, std::uint32_t> known;
    const std::vector<Vec3> normals = surface.Normals(creaseDegrees);
    auto normal = normals.begin();
    for (const Surface::Triangle& triangle : surface.triangles) {
        const Paint& paint = triangle.paint;
        MeshPart& part = PartFor(mesh, paint.finish);
        for (const Vec3& corner : triangle.corners) {
            const auto [vertex, isNew] =
                known.try_emplace({GridPoint(corner), GridPoint(*normal * 0.002f),
                                   GridPoint(paint.color), paint.finish},
                                  static_cast<std::uint32_t>(part.positions.size()));
            if (isNew) {
                part.positions.push_back(corner);
                part.normals.push_back(*normal);
                part.colors.push_back(paint.color);
                if (surface.damageStage > 0 || !part.uvs.empty()) {
                    // Coordinates begin with the first damaged surface. Resizing gives the
                    // vertices before it stage 0, and from then on every vertex has one.
                    part.uvs.resize(part.positions.size());
                    part.uvs.back().x = static_cast<float>(surface.damageStage);
                }
                if (!chain.empty()) {
                    AddWeights(part, corner, rig, chain);
                }
            }
            part.indices.push_back(vertex->second);
            // Normals() returns one normal per corner in this same order, so this advances for
            // merged corners too.
            ++normal;
        }
    }
}

} // namespace korvath::asset_builder
