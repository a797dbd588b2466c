/*
 * Lets a behaviour tree turn an enemy to its target or show an effect at its feet. The two turning
 * methods ask the EnemyController on the same object for the current target at each call, and do
 * nothing without one.
 */
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "levels/enemies/enemy_controller.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"

namespace korvath {
namespace {

/// Small things that a behaviour tree has its enemy do, through EnemyInvokeMethod.
class EnemyGestures final : public UnitComponent {
public:
    void FaceTarget() {
        if (const Handle<SceneObject> target = Target()) {
            Unit().Movement().LookAtTarget(target->Position(), false);
        }
    }

    /// One frame's worth of turning, for an enemy that stands.
    void TurnToTarget() {
        const Handle<SceneObject> target = Target();
        if (!target || !Unit().CanMove()) {
            return;
        }
        // The rate times the frame's length caps the turn: a rate of 360 and a frame of 0.02 s
        // allow 7.2, so a gap of 90 takes 13 calls.
        const float maxTurn =
            Unit().Movement().Settings().Stats().rotateAcceleration * Time::Delta();
        // Only the level part of the offset counts, so a target on higher ground doesn't tilt the
        // enemy.
        const Quat facing = LookRotation(Horizontal(target->Position() - Object().Position()));
        Object().SetRotation(RotateTowards(Object().Rotation(), facing, maxTurn));
    }

    void ShowEffectAtFeet(const std::string& effectName) {
        Unit().Animator().ShowEffect(effectName, Object().Position());
    }

private:
    Handle<SceneObject> Target() const { return Object().Get<EnemyController>()->Target(); }
};

} // namespace

KORVATH_DESCRIBE(EnemyGestures) {
    type.Method("FaceTarget", &Self::FaceTarget)
        .Method("TurnToTarget", &Self::TurnToTarget)
        .Method("ShowEffectAtFeet", &Self::ShowEffectAtFeet);
}

} // namespace korvath
