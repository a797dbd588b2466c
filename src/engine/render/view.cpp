#include "engine/render/view.h"

#include <algorithm>

namespace korvath {

View::View(Vec3 position, Quat rotation, const Mat4& projection, LayerMask layers)
    : position(position), rotation(rotation),
      viewProjection(projection * glm::inverse(Compose(position, rotation, Vec3(1.0f)))),
      layers(layers), _isPerspective(projection[3][3] == 0.0f) {
    const Mat4 rows = glm::transpose(viewProjection);
    for (int side = 0; side < 3; ++side) {
        _planes[side * 2] = rows[3] + rows[side];
        _planes[side * 2 + 1] = rows[3] - rows[side];
    }
}

bool View::Sees(const Bounds& bounds) const {
    const Vec3 center = bounds.Center();
    const Vec3 extents = bounds.Extents();
    return std::ranges::all_of(_planes, [&](const Vec4& plane) {
        const Vec3 normal(plane);
        return glm::dot(normal, center) + glm::dot(glm::abs(normal), extents) + plane.w >= 0.0f;
    });
}

} // namespace korvath
