/*
 * Places an object at the centre of a box grown round several weighted targets. Recenter works on
 * a filtered copy of the list, finds the weighted mean and then widens a box from there. Enabling
 * and disabling only enter and withdraw the group from the enabled ones.
 */
#include "engine/camera/target_group.h"

#include "engine/core/geometry.h"
#include "engine/reflection/describe.h"
#include "engine/render/enabled.h"

namespace korvath {

KORVATH_DESCRIBE_AS(TargetGroup::Target, "GroupTarget") {
    type.Field("object", &Self::object)
        .Field("weight", &Self::weight)
        .Field("radius", &Self::radius);
}

KORVATH_DESCRIBE(TargetGroup) {
    type.Field("targets", &Self::targets);
}

void TargetGroup::Recenter() {
    std::vector<Target> living = targets;
    // What is left has positive weight, so neither division below is by zero.
    std::erase_if(living, [](const Target& each) { return !each.object || each.weight <= 0.0f; });
    if (living.empty()) {
        return;
    }
    Vec3 sum;
    float totalWeight = 0.0f;
    float heaviest = 0.0f;
    for (const Target& target : living) {
        sum += target.object->Position() * target.weight;
        totalWeight += target.weight;
        heaviest = std::max(heaviest, target.weight);
    }
    const Vec3 mean = sum / totalWeight;
    Bounds box{mean, mean};
    for (const Target& target : living) {
        // With weights 2 and 1 the lighter target counts from half-way between the mean and its
        // place, with half its radius.
        const float pull = target.weight / heaviest;
        box.Encapsulate(Bounds::FromCenter(Lerp(mean, target.object->Position(), pull),
                                           Vec3(target.radius * pull * 2.0f)));
    }
    Object().SetPosition(box.Center());
}

void TargetGroup::OnEnable() {
    Enabled<TargetGroup>::Add(this);
}

void TargetGroup::OnDisable() {
    Enabled<TargetGroup>::Remove(this);
}

} // namespace korvath
