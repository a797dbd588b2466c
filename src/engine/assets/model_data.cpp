#include "engine/assets/model_data.h"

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
        matrices.push_back(node.parent < 0 ? local : matrices[node.parent] * local);
    }
    return matrices;
}

} // namespace korvath
