/*
 * Moves units for a skill graph: an arc onto a target, a walk or run up to it, a single frame of
 * walking, a stop, and a lunge that deals damage. The nodes that take time run as coroutines in
 * OnUpdate. The jump and the dash note the start position in OnEnter, and then place the unit
 * afresh from it at every step of a lerp. The walk up to a target instead steers through Movement
 * frame by frame, under an attribute and an input lock that it must give back however it ends.
 */
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "movement/movement_utility.h"
#include "skills/graph/skill_context.h"
#include "skills/states/motion_states.h"
#include "units/body/unit_body.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

// Nodes that move a unit.

/// An arc onto a point short of the target, or for an offset with a negative x, beyond it.
struct JumpToUnitTaskNode final : WaitingSkillNode {
    static Vec3 GetTargetPosition(const IUnit& target, Vec3 offset, const IUnit& abstractUnit) {
        // The sign comes from x alone, but the distance is the length of the whole offset: (0, 0,
        // 2) lands 2 short of the target, and (-2, 0, 0) lands 2 beyond it. Both are measured
        // along the jumping unit's forward, not along the line between the two units.
        const float side = offset.x >= 0.0f ? 1.0f : -1.0f;
        return target.Position() - side * Length(offset) * abstractUnit.Body().Forward();
    }

    void OnEnter() override {
        // Set again on each entry, because the node object can be run more than once and the lerp
        // below builds on both values.
        _playerStartPosition = unit->Position();
        _animatorTotalDelta = {};
    }

    Routine OnUpdate() override {
        if (playAnimation) {
            unit->Animator().SetTrigger(moveAnimation.Get());
        }
        // A negative duration is raised to 0 before it becomes the lerp time. The callback holds
        // `this`, so the node has to outlive the routine.
        co_await CoroutineExtention::StartLerp(
            std::max(duration.Get(), 0.0f),
            std::bind_front(&JumpToUnitTaskNode::LerpPlayerPosition, this));
    }

    UnitSharedVariable unit;
    UnitSharedVariable target;
    AnimationTriggerSharedVariable moveAnimation;
    FloatSharedVariable duration;
    CurveSharedVariable horizontalAxisCurve;
    CurveSharedVariable verticalAxisCurve;
    FloatSharedVariable verticalOffset;
    Vector3SharedVariable targetPositionOffset;
    bool playAnimation = true;

private:
    void LerpPlayerPosition(float lerp) {
        // Worked out again at every step, so the arc bends along with a target that moves or a
        // jumper that turns.
        const Vec3 landing =
            GetTargetPosition(*target.Get(), targetPositionOffset.Get(), *unit.Get());
        // The animator's own motion is summed up over the steps, but only its y is used. The
        // horizontal path is left to the curve.
        _animatorTotalDelta += unit->Animator().DeltaPosition();
        // The curve is held between 0 and 1, so it cannot lift the unit above `verticalOffset`:
        // with an offset of 2 and a curve value of 1.5 the height is 2, plus what the animator has
        // added.
        const float height =
            verticalOffset.Get() * Clamp01(verticalAxisCurve.Get().Evaluate(lerp)) +
            _animatorTotalDelta.y;
        // A curve value of 0 is the start and 1 is the landing point. Unlike the vertical curve,
        // this one is not clamped here.
        const Vec3 along =
            Lerp(_playerStartPosition, landing, horizontalAxisCurve.Get().Evaluate(lerp));
        unit->Body().ForceMoveTo(along + axis::Up * height);
    }

    Vec3 _playerStartPosition;
    Vec3 _animatorTotalDelta;
};

KORVATH_DESCRIBE(JumpToUnitTaskNode) {
    type.Field("unit", &Self::unit)
        .Field("target", &Self::target)
        .Field("moveAnimation", &Self::moveAnimation)
        .Field("duration", &Self::duration)
        .Field("horizontalAxisCurve", &Self::horizontalAxisCurve)
        .Field("verticalAxisCurve", &Self::verticalAxisCurve)
        .Field("verticalOffset", &Self::verticalOffset)
        .Field("targetPositionOffset", &Self::targetPositionOffset)
        .Field("playAnimation", &Self::playAnimation);
}

/// Walks or runs up to the target with the stick locked. Being marked interrupted ends it.
struct MoveToUnitTaskNode final : WaitingSkillNode {
    Routine OnUpdate() override {
        constexpr float ArrivalGap = 0.2f;
        // Kept apart from the variable, so that the release reaches the unit that was locked even
        // if `unit` has been given another value by then.
        _heldUnit = unit.Get();
        // Adds one count, which ReleaseUnit takes back with one Remove. The two must stay paired.
        unit->Attributes().Apply(attr::ForceMoving);
        unit->State().DisableInput = true;
        // The heading is taken anew each frame, so a moving target is followed. If the colliders
        // are already closer than the gap, the body never runs and the unit is released at once.
        while (UnitUtils::DistanceBetweenColliders(unit.Get(), target.Get()) >= ArrivalGap &&
               !IsInterrupted()) {
            unit->Movement().Move(ToGroundPlane(target->Position() - unit->Position()),
                                  isRun.Get());
            co_await NextFrame();
        }
        ReleaseUnit();
    }

    void OnExit() override { ReleaseUnit(); }
    void Abandon() override { Exit(); }

    BoolSharedVariable isRun;
    UnitSharedVariable unit;
    UnitSharedVariable target;

private:
    void ReleaseUnit() {
        // The handle is emptied as it is read, so only the first call does anything. That matters
        // because OnUpdate releases at its end and OnExit calls this again: a second Remove could
        // take away a count that something else had applied.
        if (const Handle<IUnit> held = std::exchange(_heldUnit, {})) {
            held->Attributes().Remove(attr::ForceMoving);
            held->Movement().StopMove();
            held->State().DisableInput = false;
        }
    }

    Handle<IUnit> _heldUnit;
};

KORVATH_DESCRIBE(MoveToUnitTaskNode) {
    type.Field("isRun", &Self::isRun).Field("unit", &Self::unit).Field("target", &Self::target);
}

/// One frame of walking.
struct MoveToDirectionTaskNode final : WaitingSkillNode {
    Routine OnUpdate() override {
        unit->Movement().Move(input.Get(), false);
        co_await NextFrame();
    }

    UnitSharedVariable unit;
    Vector2SharedVariable input;
};

KORVATH_DESCRIBE(MoveToDirectionTaskNode) {
    type.Field("unit", &Self::unit).Field("input", &Self::input);
}

struct StopMoveTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // TryRemove rather than Remove, since the node may run when nothing has applied the
        // attribute.
        unit->Attributes().TryRemove(attr::ForceMoving);
        unit->Movement().StopMove();
    }

    UnitSharedVariable unit;
};

KORVATH_DESCRIBE(StopMoveTaskNode) {
    type.Field("unit", &Self::unit);
}

/// Lunges to just in front of the target, and hits it at every hit event of its clips.
struct DashTaskNode final : WaitingSkillNode {
    void OnEnter() override { _playerStartPosition = unit->Position(); }
    void Abandon() override { Exit(); }

    Routine OnUpdate() override {
        // Without a target the routine ends before it has touched an attribute or started a clip.
        if (!target.Get()) {
            co_return;
        }
        // The member hides the type of the same name, hence the namespace. The local keeps one
        // config for all the clips across the waits, while the lerp and the hit event read the
        // variable afresh.
        const AssetRef<korvath::DashConfig> dash = DashConfig.Get();
        unit->Attributes().TryRemove(attr::ForceMoving);
        if (dash->PlayPrepare) {
            // What SetTrigger gives back is used as a time in seconds, here as a wait and below as
            // the length of the lunge.
            co_await Seconds(unit->Animator().SetTrigger(dash->PrepareAnimation));
        }
        co_await CoroutineExtention::StartLerp(
            unit->Animator().SetTrigger(dash->JumpAnimation),
            std::bind_front(&DashTaskNode::LerpPlayerPosition, this));
        if (dash->PlayDamageAnimation) {
            co_await Seconds(unit->Animator().SetTrigger(dash->DamageAnimation));
        }
    }

    void HandleAnimationEvent(std::string_view eventName) override {
        // An event counts only while the node runs and both config and target are present. Two hit
        // events during one dash send the damage twice.
        if (IsRunning() && eventName == AnimatorEventsConfig::CHECK_FOR_HIT && DashConfig.Get() &&
            target.Get()) {
            // The launcher of the skill builds the damage, but the dashing unit sends it. The two
            // need not be the same.
            unit->CombatManager().SendDamage(
                Context().Launcher()->ConstructDamage(DashConfig->Damage), {target.Get()});
        }
    }

    UnitSharedVariable unit;
    UnitSharedVariable target;
    DashConfigSharedVariable DashConfig;
    BoolSharedVariable SendDamage; ///< Not read: a dash always hits.

private:
    void LerpPlayerPosition(float lerp) {
        // If the target goes away in the middle of the lunge, the unit stays where the last step
        // put it while the lerp runs out.
        if (target.Get()) {
            unit->Transform().SetPosition(
                DashConfig->PointAt(*unit.Get(), *target.Get(), _playerStartPosition, lerp));
        }
    }

    Vec3 _playerStartPosition;
};

KORVATH_DESCRIBE(DashTaskNode) {
    type.Field("unit", &Self::unit)
        .Field("target", &Self::target)
        .Field("DashConfig", &Self::DashConfig)
        .Field("SendDamage", &Self::SendDamage);
}

} // namespace korvath
