/*
 * Turns units towards a position, another unit, the closest enemy or the direction of the stick.
 * Nodes without a wait do their work in OnEnter, while the others turn in OnUpdate and then hold
 * the graph for a frame or for some seconds. Most turns go through the unit's Movement or
 * UnitUtils, but the steering node rotates the transform itself, a little each frame. Nodes meant
 * for a hero compare the team with UnitType::Player and leave other units as they are.
 */
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "movement/movement_utility.h"
#include "skills/graph/task_node.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_utils.h"
#include "utility/math/camera_utility.h"

namespace korvath {

// Nodes that turn a unit.

/// Turns at once, and then waits.
struct LookAtTaskNode final : WaitingSkillNode {
    Routine OnUpdate() override {
        // The target's position is read once, so a target that moves during the wait is not
        // followed.
        unit->Movement().LookAtTarget(target->Position(), false);
        co_await Seconds(duration.Get());
    }

    UnitSharedVariable unit;
    TransformSharedVariable target;
    FloatSharedVariable duration;
};

KORVATH_DESCRIBE(LookAtTaskNode) {
    type.Field("unit", &Self::unit)
        .Field("target", &Self::target)
        .Field("duration", &Self::duration);
}

struct TurnToTargetTaskNode final : WaitingSkillNode {
    Routine OnUpdate() override {
        // Without a target the node ends at once, and does not stop the unit either.
        if (target.Get()) {
            unit->Movement().StopMove();
            MovementUtility::LookAtTarget(unit->Movement(), target->Transform(),
                                          ignoreMovementState);
            co_await EndOfFrame();
        }
    }

    UnitSharedVariable unit;
    UnitSharedVariable target;
    bool ignoreMovementState = false;
};

KORVATH_DESCRIBE(TurnToTargetTaskNode) {
    type.Field("unit", &Self::unit)
        .Field("target", &Self::target)
        .Field("ignoreMovementState", &Self::ignoreMovementState);
}

/// For a hero only. The output is empty when it did not turn.
struct TurnToClosestUnitTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // For a unit of another team the output is not written at all and keeps what it held. For
        // a hero it is overwritten on each run.
        if (unit->Team() == UnitType::Player) {
            outputTarget.Set(
                UnitUtils::TryTurnToClosestEnemy(*unit.Get(), range.Get(), isRangeSkill.Get()));
        }
    }

    UnitSharedVariable unit;
    Vector2SharedVariable range;
    BoolSharedVariable isRangeSkill;
    UnitSharedVariable outputTarget;
};

KORVATH_DESCRIBE(TurnToClosestUnitTaskNode) {
    type.Field("unit", &Self::unit)
        .Field("range", &Self::range)
        .Field("isRangeSkill", &Self::isRangeSkill)
        .Field("outputTarget", &Self::outputTarget);
}

/// Gives the body the facing that the clips have given the model.
struct RestoreBaseDirectionTaskNode final : TwoSideSkillNode {
    void OnEnter() override { UnitUtils::ResetSkinLookDirection(unit.Get()); }

    UnitSharedVariable unit;
};

KORVATH_DESCRIBE(RestoreBaseDirectionTaskNode) {
    type.Field("unit", &Self::unit);
}

/// Steers a hero with the stick's x. It never ends, so it belongs in a parallel task.
struct RotateUnitTaskNode final : WaitingSkillNode {
    Routine OnUpdate() override {
        // Read once, so a change of speed takes effect only on the next run. The stick is read
        // every frame.
        const float degreesPerSecond = speed.Get();
        // For a unit of another team the loop is not entered, and the node ends at once.
        while (unit->Team() == UnitType::Player) {
            // Scaling by the frame time makes the turn independent of the frame rate: 180 degrees
            // per second with the stick at 0.5 and a frame of 0.02 seconds turns by 1.8 degrees.
            unit->Transform().Rotate(
                {0.0f, degreesPerSecond * input.Get().x * Time::Delta(), 0.0f});
            co_await NextFrame();
        }
    }

    UnitSharedVariable unit;
    Vector2SharedVariable input;
    FloatSharedVariable speed;
};

KORVATH_DESCRIBE(RotateUnitTaskNode) {
    type.Field("unit", &Self::unit).Field("input", &Self::input).Field("speed", &Self::speed);
}

/// Turns once to where the stick points as the camera sees it.
struct TurnToJoystickTaskNode final : WaitingSkillNode {
    void OnEnter() override {
        // The camera is kept between runs and looked up again only once the handle is empty.
        if (!cam) {
            cam = Camera::Main();
        }
        // Flattened onto the ground and brought back to a length of 1, so the camera's tilt does
        // not weaken the stick.
        const Vec2 cameraForward = Normalized(ToGroundPlane(cam->Object().Forward()));
        worldInputDirection = CameraUtility::ConvertToCameraDirection(input.Get(), cameraForward);
    }

    Routine OnUpdate() override {
        // A stick at rest gives no direction to normalize, so the unit's own facing stands in. It
        // has to be read before ResetSkinLookDirection, which changes the body's facing.
        if (worldInputDirection == Vec2()) {
            worldInputDirection = ToGroundPlane(unit->Body().Forward());
        }
        // The second ground coordinate is the world's z: (0, 1) becomes (0, 0, 1).
        const Vec3 direction = Normalized(Vec3(worldInputDirection.x, 0.0f, worldInputDirection.y));
        UnitUtils::ResetSkinLookDirection(unit.Get());
        // LookAtTarget wants a point, not a direction, so the direction is added to the unit's
        // position.
        unit->Movement().LookAtTarget(unit->Position() + direction, true);
        co_await EndOfFrame();
    }

    UnitSharedVariable unit;
    Vector2SharedVariable input;

private:
    // Carries the direction from OnEnter to OnUpdate, so the stick is sampled once, on entry.
    Vec2 worldInputDirection;
    Handle<Camera> cam;
};

KORVATH_DESCRIBE(TurnToJoystickTaskNode) {
    type.Field("unit", &Self::unit).Field("input", &Self::input);
}

} // namespace korvath
