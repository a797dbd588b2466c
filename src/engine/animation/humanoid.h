#pragma once

#include <array>

#include "engine/core/math.h"

namespace korvath {

/// The bones that every humanoid model has, as nodes of these names.
enum class HumanoidBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    LeftToes,
    RightToes,
};

inline constexpr int HumanoidBoneCount = static_cast<int>(HumanoidBone::RightToes) + 1;

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };

/// Where a wrist or ankle should be, in world space. A weight of 0 leaves it to the clips.
struct IkLimbTarget {
    Vec3 position{0.0f};
    float positionWeight = 0.0f;
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float rotationWeight = 0.0f;
};

struct IkLookTarget {
    Vec3 position{0.0f};
    float weight = 0.0f; ///< Scales both of the weights below.
    float bodyWeight = 0.0f;
    float headWeight = 1.0f;
};

/// Corrections made to a humanoid's pose after its clips have been blended.
struct IkTargets {
    std::array<IkLimbTarget, 4> limbs;
    IkLookTarget look;

    IkLimbTarget& Limb(IkGoal goal) { return limbs[static_cast<std::size_t>(goal)]; }
};

} // namespace korvath
