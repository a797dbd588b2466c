/*
 * Draws tactic durations, repairs the ring and pause values of the random walk, and describes the
 * configuration types to reflection.
 */
#include "levels/enemies/tactics/tactic_configs.h"

#include "engine/reflection/describe.h"
#include "utility/math/math_utilities.h"

namespace korvath {
namespace {

// Makes a usable (inner, outer) pair: neither radius is negative and the outer one is not below
// the inner. {-2, 5} becomes {0, 5}, and {4, 3} becomes {4, 4}.
Vec2 SoundRing(Vec2 radius) {
    const float inner = std::max(radius.x, 0.0f);
    return {inner, std::max(radius.y, inner)};
}

} // namespace

float AbstractBaseTacticConfig::RandomDuration() const {
    return Vector2Utility::GetRandom(executeDuration);
}

void RandomMoveTacticConfig::OnValidate() {
    targetAreasRadius = SoundRing(targetAreasRadius);
    unitAreasRadius = SoundRing(unitAreasRadius);
    // Works on each component alone, so {-1, 3} becomes {0, 3}; the order of the two is not
    // changed.
    stayInPointDuration = glm::max(stayInPointDuration, Vec2(0.0f));
}

KORVATH_ENUM(MoveSpeed, Default, Run, Walk);

// OnValidate is virtual, so the pointer registered here reaches the override in
// RandomMoveTacticConfig, whose own block registers no validation.
KORVATH_DESCRIBE(AbstractBaseTacticConfig) {
    type.Field("executeDuration", &Self::executeDuration)
        .Field("lookAtTarget", &Self::lookAtTarget)
        .Field("moveSpeed", &Self::moveSpeed)
        .Field("angleToStartRotate", &Self::angleToStartRotate)
        .Field("angleToStopRotate", &Self::angleToStopRotate)
        .Field("rotateStep", &Self::rotateStep)
        .Field("rotateToTargetDelay", &Self::rotateToTargetDelay)
        .Field("animationRotateAngle", &Self::animationRotateAngle)
        .Validate(&Self::OnValidate);
}
KORVATH_DESCRIBE(IdleTacticConfig) {}
KORVATH_DESCRIBE(KeepDistanceTacticConfig) {
    type.Field("allowedDistance", &Self::allowedDistance);
}
KORVATH_DESCRIBE(RandomMoveTacticConfig) {
    type.Field("targetAreasRadius", &Self::targetAreasRadius)
        .Field("unitAreasRadius", &Self::unitAreasRadius)
        .Field("stayInPointDuration", &Self::stayInPointDuration);
}
KORVATH_DESCRIBE(RetreatMovementTacticConfig) {
    type.Field("distanceRange", &Self::distanceRange).Field("angleRange", &Self::angleRange);
}
KORVATH_DESCRIBE(LostTargetMovementTacticConfig) {
    type.Field("distanceRange", &Self::distanceRange);
}

} // namespace korvath
