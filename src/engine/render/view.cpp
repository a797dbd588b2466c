#include "engine/render/view.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace korvath {
namespace {

// Metres round the line from the eye to the subject within which what is drawn thins.
constexpr float Reach = 1.6f;
// And metres round the eye, within which anything drawn thins, on the line or not.
constexpr float AtTheLens = 3.0f;

bool IsUnder(const SceneObject& object, const SceneObject* body) {
    for (const SceneObject* at = &object; at != nullptr && body != nullptr;
         at = at->Parent().Get()) {
        if (at == body) {
            return true;
        }
    }
    return false;
}

} // namespace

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

bool View::Fades(const DrawItem& item, const SceneObject& owner) const {
    // Metres across, either way, of a post or a trunk: the lens goes past such things even where
    // it keeps out of everything else on their layer.
    constexpr float Post = 1.0f;
    // Metres from corner to corner of the largest thing that is not a building, which the lens
    // keeps in front of and which is never between them.
    constexpr float Building = 15.0f;
    if (!sightline || item.material->blend != BlendMode::Opaque ||
        IsUnder(owner, sightline->spared.Get())) {
        return false;
    }
    const Vec3 size = item.largestPart.value_or(item.bounds.Size());
    const bool isThin = size.x <= Post && size.z <= Post;
    const bool isPassed =
        isThin || (!sightline->stops.Contains(owner.GetLayer()) && Length(size) <= Building);
    // Of what comes near enough, only the pixels that lie in the way are thinned; where none of
    // them can, it is drawn whole at once.
    return isPassed && IsInTheWay(item.bounds) &&
           MayBeSeenThrough(item.shape.value_or(item.bounds));
}

bool View::IsInTheWay(const Bounds& bounds) const {
    const Vec3 way = sightline->subject - position;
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

bool View::MayBeSeenThrough(const Bounds& bounds) const {
    const auto away = [&bounds](Vec3 point) {
        return Length(glm::max(glm::max(bounds.min - point, point - bounds.max), Vec3(0.0f)));
    };
    if (away(position) < AtTheLens) {
        return true;
    }
    // How far the box lies from a point of the line is convex along it, so halving in thirds
    // finds the nearest.
    const Vec3 way = sightline->subject - position;
    float enter = 0.0f;
    float leave = 1.0f;
    for (int step = 0; step < 32 && leave - enter > 1e-4f; ++step) {
        const float third = (leave - enter) / 3.0f;
        if (away(position + way * (enter + third)) < away(position + way * (leave - third))) {
            leave -= third;
        } else {
            enter += third;
        }
    }
    return away(position + way * ((enter + leave) * 0.5f)) <= Reach;
}

} // namespace korvath
