/*
 * Looks up nodes, works out rest matrices and summarises models without their vertices. Everything
 * is linked by index, so results keep the order of the lists they come from. `ModelOutline::Of`
 * builds on `PartOutline::Of` for each part.
 */
#include "engine/assets/model_data.h"

#include <algorithm>
#include <iterator>

namespace korvath {

Mat4 NodePose::Matrix() const {
    return Compose(position, rotation, scale);
}

int ModelData::FindNode(std::string_view name) const {
    const auto found = std::ranges::find(nodes, name, &ModelNode::name);
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

std::vector<Mat4> ModelData::RestMatrices() const {
    std::vector<Mat4> matrices;
    matrices.reserve(nodes.size());
    for (const ModelNode& node : nodes) {
        const Mat4 local = node.pose.Matrix();
        // One pass is enough because a parent comes before its children, so its matrix is already
        // there. A child at x = 2 under a root at x = 1 ends up at x = 3.
        matrices.push_back(node.parent < 0 ? local : matrices[node.parent] * local);
    }
    return matrices;
}

PartOutline PartOutline::Of(const MeshPart& part) {
    PartOutline outline{.vertexCount = part.positions.size(),
                        .indexCount = part.indices.size(),
                        .isSkinned = !part.joints.empty(),
                        .material = part.material};
    if (!part.positions.empty()) {
        // Starts at a real position, not at zero, which would stretch the box to the origin.
        Bounds bounds{part.positions.front(), part.positions.front()};
        for (const Vec3& position : part.positions) {
            bounds.min = glm::min(bounds.min, position);
            bounds.max = glm::max(bounds.max, position);
        }
        outline.bounds = bounds;
    }
    return outline;
}

ModelOutline ModelOutline::Of(const ModelData& model) {
    ModelOutline outline{
        {.nodes = model.nodes, .skins = model.skins, .materials = model.materials}};
    for (const MeshData& mesh : model.meshes) {
        outline.model.meshes.push_back({mesh.name});
        // Added even for a mesh without parts, so that `parts[i]` belongs to `meshes[i]`.
        std::vector<PartOutline>& parts = outline.parts.emplace_back();
        std::ranges::transform(mesh.parts, std::back_inserter(parts), PartOutline::Of);
    }
    return outline;
}

} // namespace korvath
