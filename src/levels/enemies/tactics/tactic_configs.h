#pragma once

#include "engine/core/math.h"

namespace korvath {

enum class MoveSpeed { Default /* as the unit's runByDefault says */, Run, Walk };

/// What every movement tactic is tuned by. Angles are degrees and times seconds.
class IMovementTacticConfig {
public:
    virtual ~IMovementTacticConfig() = default;
    virtual korvath::MoveSpeed MoveSpeed() const = 0;
    /// Drawn anew at every call.
    virtual float RandomDuration() const = 0;
    /// Whether the enemy keeps facing its target, standing or moving.
    virtual bool LookAtTarget() const = 0;
    virtual float AngleToStartRotation() const = 0;
    virtual float AngleToStopRotation() const = 0;
    /// What the turn animation covers at full strength.
    virtual float AngleOfRotateAnimation() const = 0;
    /// How far the strength of a turn may shrink in one step.
    virtual float RotateSpeed() const = 0;
    virtual Vec2 DelayBeforeRotate() const = 0;
};

struct AbstractBaseTacticConfig : IMovementTacticConfig {
    Vec2 executeDuration;
    bool lookAtTarget = false;
    korvath::MoveSpeed moveSpeed = MoveSpeed::Default;
    float angleToStartRotate = 45.0f;
    float angleToStopRotate = 10.0f;
    float rotateStep = 0.01f;
    Vec2 rotateToTargetDelay;
    float animationRotateAngle = 90.0f;

    korvath::MoveSpeed MoveSpeed() const override { return moveSpeed; }
    float RandomDuration() const override;
    bool LookAtTarget() const override { return lookAtTarget; }
    float AngleToStartRotation() const override { return angleToStartRotate; }
    float AngleToStopRotation() const override { return angleToStopRotate; }
    float AngleOfRotateAnimation() const override { return animationRotateAngle; }
    float RotateSpeed() const override { return rotateStep; }
    Vec2 DelayBeforeRotate() const override { return rotateToTargetDelay; }
    /// Puts right values that make no sense. Runs when the data is read.
    virtual void OnValidate() {}
};

/// Stands in where an enemy's tactic has no movement of its own. It takes no time.
struct EmptyMovementConfig final : AbstractBaseTacticConfig {
    float RandomDuration() const override { return 0.0f; }
};

struct IdleTacticConfig final : AbstractBaseTacticConfig {};

struct KeepDistanceTacticConfig final : AbstractBaseTacticConfig {
    Vec2 allowedDistance{0.7f, 0.9f}; ///< Fractions of the enemy's aggro range.
};

struct RandomMoveTacticConfig final : AbstractBaseTacticConfig {
    Vec2 targetAreasRadius; ///< The ring round the target in which the enemy stays.
    Vec2 unitAreasRadius;   ///< The ring round the enemy from which its next point is drawn.
    Vec2 stayInPointDuration;

    void OnValidate() override;
};

struct RetreatMovementTacticConfig final : AbstractBaseTacticConfig {
    Vec2 distanceRange; ///< From the target.
    Vec2 angleRange;    ///< Off the straight line, to either side.
};

struct LostTargetMovementTacticConfig final : AbstractBaseTacticConfig {
    Vec2 distanceRange; ///< From the target.
};

} // namespace korvath
