/*
 * Keeps the targets that lie within a distance range and two view angles of a searcher, and
 * returns them with the lowest priority value first. Both GetTargets overloads drop empty handles
 * and outsiders through IsInside, then sort by GetPriority. Membership follows the searcher's own
 * forward, while the order may follow another direction: the input, or one passed in.
 */
#include "engine/reflection/describe.h"
#include "skills/search/volume_scanners.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_presentation.h"

#include <algorithm>

namespace korvath {
namespace {

/// Orders `items` by rising priority, ties in their present order. Each priority is worked out
/// once, not at every comparison: it takes angles and a curve.
template <class Item, class Priority>
std::vector<Item> SortedByPriority(const std::vector<Item>& items, Priority priority) {
    std::vector<std::pair<float, std::size_t>> keys;
    keys.reserve(items.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        keys.emplace_back(priority(items[index]), index);
    }
    // The projection leaves the index out of the comparison. A NaN priority would break the
    // ordering that the sort relies on.
    std::ranges::stable_sort(keys, {}, &std::pair<float, std::size_t>::first);
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& [key, index] : keys) {
        sorted.push_back(items[index]);
    }
    return sorted;
}

} // namespace

UnitList AngleVolumeScanner::GetTargets(const IUnit& searcher, const UnitList& targets) const {
    const Vec3 forward = searcher.Body().Forward();
    // Half the body height up, so that the test runs from the searcher's middle to the target's
    // collider centre. The sort below measures between plain positions instead.
    const Vec3 origin = searcher.Position() + axis::Up * (searcher.Body().Height() * 0.5f);
    UnitList inside = targets;
    std::erase_if(inside, [&](Handle<IUnit> target) {
        return !target || !IsInside(target->Body().ColliderCenter() - origin, forward);
    });

    const bool followsInput = _targetsSearchConfig.ForwardType == ForwardVectorType::Input;
    const Vec3 scoringForward = followsInput ? searcher.Input().Direction() : forward;
    const Vec3 from = searcher.Position();
    return SortedByPriority(inside, [&](const Handle<IUnit>& target) {
        return GetPriority(target->Position() - from, scoringForward);
    });
}

std::vector<Handle<SceneObject>>
AngleVolumeScanner::GetTargets(const SceneObject& origin, Vec3 originOffset,
                               const std::vector<Handle<SceneObject>>& targets,
                               Vec3 forwardDirection) const {
    const Vec3 point = origin.Position() + originOffset;
    std::vector<Handle<SceneObject>> inside = targets;
    std::erase_if(inside, [&](Handle<SceneObject> target) {
        return !target || !IsInside(target->Position() - point, origin.Forward());
    });
    return SortedByPriority(inside, [&](const Handle<SceneObject>& target) {
        return GetPriority(target->Position() - point, forwardDirection);
    });
}

float AngleVolumeScanner::GetHorizontalAngle(Vec3 direction, Vec3 forward) {
    return Angle(Horizontal(Normalized(direction)), Horizontal(forward));
}

// Turning the direction's heading onto that of forward leaves only the difference in pitch. A
// target 90 degrees to the side and 30 degrees up, seen from a level forward, is turned to 30
// degrees up straight ahead, so the result is 30.
float AngleVolumeScanner::GetVerticalAngle(Vec3 direction, Vec3 forward) {
    const Vec3 unit = Normalized(direction);
    return Angle(forward, FromToRotation(Horizontal(unit), Horizontal(forward)) * unit);
}

// Take a far distance of 10, a DistanceFactor of 0.5 and a curve that gives 0 at 0 and 1 at 0.5. A
// target 8 away straight ahead scores (0.8 + 0.5) * 1 = 1.3, and one 5 away at 90 degrees scores
// (0.5 + 0.5) * 2 = 2, so the farther one comes first. The far distance is a divisor and must not
// be zero.
float AngleVolumeScanner::GetPriority(Vec3 toTarget, Vec3 scoringForward) const {
    const float nearness =
        Length(toTarget) / _config.availableDistance.y + _targetsSearchConfig.DistanceFactor;
    return nearness * (_targetsSearchConfig.AngleFactor.Evaluate(
                           GetHorizontalAngle(toTarget, scoringForward) / 180.0f) +
                       1.0f);
}

bool AngleVolumeScanner::IsInside(Vec3 toTarget, Vec3 forward) const {
    const Vec3 coneAxis = _config.lookBehind ? -forward : forward;
    const float distance = Length(toTarget);
    // The limits are inclusive, and each angle counts to either side of the axis: a horizontal 45
    // spans 90 degrees in all.
    return distance >= _config.availableDistance.x && distance <= _config.availableDistance.y &&
           GetHorizontalAngle(toTarget, coneAxis) <= _config.horizontalViewAngle &&
           GetVerticalAngle(toTarget, coneAxis) <= _config.verticalViewAngle;
}

KORVATH_ENUM(ForwardVectorType, BodyForward, Input);

KORVATH_DESCRIBE(TargetsSearchConfig) {
    type.Field("DistanceFactor", &Self::DistanceFactor)
        .Field("AngleFactor", &Self::AngleFactor)
        .Field("ForwardType", &Self::ForwardType);
}

KORVATH_DESCRIBE(AngleScanVolumeConfig) {
    type.Field("availableDistance", &Self::availableDistance)
        .Field("horizontalViewAngle", &Self::horizontalViewAngle)
        .Field("verticalViewAngle", &Self::verticalViewAngle)
        .Field("lookBehind", &Self::lookBehind);
}

KORVATH_DESCRIBE(AngleScanVolumePreset) {
    type.Field("VolumeConfig", &Self::VolumeConfig);
}

} // namespace korvath
