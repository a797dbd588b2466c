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

bool View::IsInTheWay(const Bounds& bounds) const {
    // Metres round the line within which something may fade.
    constexpr float Reach = 1.6f;
    if (!subject) {
        return false;
    }
    const Vec3 way = *subject - position;
    const Bounds near{bounds.min - Vec3(Reach), bounds.max + Vec3(Reach)};
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(way[axis]) < 1e-6f) {
            if (position[axis] < near.min[axis] || position[axis] > near.max[axis]) {
                return false;
            }
            continue;
        }
        const float first = (near.min[axis] - position[axis]) / way[axis];
        const float second = (near.max[axis] - position[axis]) / way[axis];
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
    }
    return enter <= leave;
}

} // namespace korvath
