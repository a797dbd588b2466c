/*
 * Bends an already posed humanoid towards its look and limb targets by turning bones in world
 * space. Chest and head go first, because turning the chest carries the arms along; the limbs are
 * then solved from where they ended up. Positions are read afresh after a turn and count on
 * children having moved with their parent, so the order of the turns matters.
 */
#include "engine/animation/inverse_kinematics.h"

#include "engine/animation/skeleton.h"

namespace korvath {
namespace {

struct Limb {
    HumanoidBone upper;
    HumanoidBone lower;
    HumanoidBone end;
    float bulge; ///< 1 when the middle joint bends forwards, -1 when backwards.
};

// In the order of IkGoal, as one index serves both this table and `targets.limbs`.
constexpr std::array<Limb, 4> Limbs{{
    {HumanoidBone::LeftUpperLeg, HumanoidBone::LeftLowerLeg, HumanoidBone::LeftFoot, 1.0f},
    {HumanoidBone::RightUpperLeg, HumanoidBone::RightLowerLeg, HumanoidBone::RightFoot, 1.0f},
    {HumanoidBone::LeftUpperArm, HumanoidBone::LeftLowerArm, HumanoidBone::LeftHand, -1.0f},
    {HumanoidBone::RightUpperArm, HumanoidBone::RightLowerArm, HumanoidBone::RightHand, -1.0f},
}};

constexpr float WidestLookDegrees = 80.0f;

// Turns the bone about its own joint until what was at `from` lies in the direction of `to`. The
// turn is in world space, so it multiplies from the left.
void Swing(SceneObject& bone, Vec3 from, Vec3 to) {
    bone.SetRotation(FromToRotation(from - bone.Position(), to - bone.Position()) *
                     bone.Rotation());
}

void Reach(SceneObject& upper, SceneObject& lower, SceneObject& end, Vec3 target, float bulge) {
    const Vec3 origin = upper.Position();
    const float upperLength = Distance(origin, lower.Position());
    const float lowerLength = Distance(lower.Position(), end.Position());
    // Without a direction to the target or a length to the upper bone there is no triangle to
    // solve, and `distance` could be 0 in the division below.
    if (IsZero(target - origin) || upperLength <= 0.0f) {
        return;
    }
    Swing(upper, end.Position(), target);

    const Vec3 along = Normalized(target - origin);
    // The middle joint keeps the side on which it already lies; the small push along `Forward()`
    // decides for a limb that is straight.
    const Vec3 side = Normalized(
        ProjectOnPlane(lower.Position() - origin + upper.Forward() * (0.01f * bulge), along));
    const float distance = std::min(Distance(origin, target), upperLength + lowerLength);
    // The law of cosines places the middle joint along the line to the target. Lengths 3 and 4
    // with the target 5 away give (25 + 9 - 16) / 10 = 1.8 along and 2.4 to the side; from 7 on it
    // is 3 and 0, a straight limb.
    const float advance =
        Clamp((distance * distance + upperLength * upperLength - lowerLength * lowerLength) /
                  (2.0f * distance),
              -upperLength, upperLength);
    const float offset = std::sqrt(std::max(upperLength * upperLength - advance * advance, 0.0f));
    Swing(upper, lower.Position(), origin + along * advance + side * offset);
    Swing(lower, end.Position(), target);
}

void Look(Handle<SceneObject> bone, const SceneObject& head, Vec3 target, float weight) {
    if (bone && weight > 0.0f) {
        const Vec3 facing = head.Forward();
        // A target 120 degrees aside counts as 80, so a weight of 0.5 turns the bone by 40.
        const float degrees = std::min(Angle(facing, target - head.Position()), WidestLookDegrees);
        const Vec3 wanted =
            RotateTowards(facing, target - head.Position(), degrees * Clamp01(weight));
        bone->SetRotation(FromToRotation(facing, wanted) * bone->Rotation());
    }
}

bool IsLimbIdle(const IkLimbTarget& target) {
    return target.positionWeight <= 0.0f && target.rotationWeight <= 0.0f;
}

} // namespace

void ApplyInverseKinematics(const Skeleton& skeleton, const IkTargets& targets) {
    if (const Handle<SceneObject> head = skeleton.Bone(HumanoidBone::Head)) {
        const IkLookTarget& look = targets.look;
        Look(skeleton.Bone(HumanoidBone::Chest), *head, look.position,
             look.weight * look.bodyWeight);
        // Facing is measured again after the chest has turned, so the head covers its share of
        // what is left.
        Look(head, *head, look.position, look.weight * look.headWeight);
    }
    for (std::size_t index = 0; index < Limbs.size(); ++index) {
        const IkLimbTarget& target = targets.limbs[index];
        const Handle<SceneObject> upper = skeleton.Bone(Limbs[index].upper);
        const Handle<SceneObject> lower = skeleton.Bone(Limbs[index].lower);
        const Handle<SceneObject> end = skeleton.Bone(Limbs[index].end);
        if (IsLimbIdle(target) || !upper || !lower || !end) {
            continue;
        }
        // Kept because the reach swings the end bone along with the limb; with a rotation weight
        // of 0 it gets this rotation back.
        const Quat animated = end->Rotation();
        if (target.positionWeight > 0.0f) {
            Reach(*upper, *lower, *end,
                  Lerp(end->Position(), target.position, target.positionWeight),
                  Limbs[index].bulge);
        }
        end->SetRotation(Slerp(animated, target.rotation, target.rotationWeight));
    }
}

bool IsIdle(const IkTargets& targets) {
    const IkLookTarget& look = targets.look;
    return !(look.weight * look.bodyWeight > 0.0f) && !(look.weight * look.headWeight > 0.0f) &&
           std::ranges::all_of(targets.limbs, IsLimbIdle);
}

} // namespace korvath
