/*
 * Aims a throw and leads the hero through it. `OnUse` builds a behaviour for the enemy or his
 * weapon, and `SkillSequence` then runs that behaviour through pull, spin and throw in turn. The
 * current stage is kept in `_throwStage`, because an interruption has to tell the behaviour how
 * far the throw had come. Both endings reset the hero first and then let the behaviour deal with
 * the object. The static functions hold the geometry and the damage rules and keep no state.
 */
#include "skills/web/throw/web_throw_skill.h"

#include "combat/weapons/weapon_controller.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "skills/web/throw/thrown_objects.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_movement.h"
#include "units/contracts/weapons_manager.h"
#include "units/stats/unit_stats.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

/// Metres kept between a landing and the wall that cuts the throw short.
constexpr float WallClearance = 0.8f;

// The ray runs `WallClearance` past the landing, so a wall just behind it counts too. For a throw
// of 5 m with a wall at 5.3 m, the ray of 5.8 m finds it and the landing moves in to 4.5 m. A wall
// nearer than 0.8 m would give a negative length; the floor of 0 puts the landing at the thrower's
// own position.
Vec3 StopShortOfWalls(const IUnit& thrower, Vec3 landing) {
    const Vec3 way = landing - thrower.Position();
    const auto wall =
        Physics::Raycast({thrower.Body().ColliderCenter(), way}, Length(way) + WallClearance,
                         {UnitUtils::EnvironmentLayer(), Triggers::Ignore});
    return wall ? thrower.Position() +
                      ClampLength(way, std::max(wall->distance - WallClearance, 0.0f))
                : landing;
}

} // namespace

Handle<IUnit> AbstractWebThrowSkill::FindTargetToHit(IUnit& invokerUnit,
                                                     const WebThrowSkillModel& model,
                                                     const SceneObject& throwingObject) {
    // Sorted, so the model may give the two limits in either order: (8, 2) means 2 to 8 m.
    const auto [least, most] =
        std::minmax(model.validTargetDistance.x, model.validTargetDistance.y);
    Handle<IUnit> nearest;
    float nearestGap = 0.0f;
    for (const Handle<IUnit>& enemy : UnitUtils::GetAliveTargets(invokerUnit)) {
        const float gap = UnitUtils::DistanceBetweenColliders(invokerUnit, enemy);
        // A thrown enemy is excluded by the address of his transform. A thrown weapon matches no
        // unit's transform, so its former holder stays eligible.
        const bool qualifies =
            &enemy->Transform() != &throwingObject && gap >= least && gap <= most;
        // The first match must be taken whatever its gap, since `nearestGap` starts at 0. Of two
        // equal gaps the earlier one stays.
        if (qualifies && (!nearest || gap < nearestGap)) {
            nearest = enemy;
            nearestGap = gap;
        }
    }
    return nearest;
}

// `initialDirection` should have length 1, as it is multiplied by the distance unchanged.
Vec3 AbstractWebThrowSkill::CalculateLandPoint(IUnit& invokerUnit, const WebThrowSkillModel& model,
                                               const SceneObject& throwingObject,
                                               Vec3 initialDirection) {
    Vec3 way = initialDirection * model.throwDistance;
    if (const Handle<IUnit> target = FindTargetToHit(invokerUnit, model, throwingObject)) {
        way = target->Position() - invokerUnit.Position();
        // A target that is too near is overshot along the same line: at 2 m with a minimum of 4 m,
        // the landing lies 4 m out. At 6 m it is the target's own position.
        way = Normalized(way) * std::max(Length(way), model.minimalThrowDistance);
    }
    return StopShortOfWalls(invokerUnit, invokerUnit.Position() + way);
}

// Headings are 0 along +z and grow clockwise towards +x. With the centre at the origin, the final
// position at (0, 0, 5) and the object at (3, 0, 0), the opposite side has heading 180 and the
// object 90, so the turn is 90.
float AbstractWebThrowSkill::GetCorrectAngle(Vec3 rotatedObject, Vec3 center, Vec3 finalPosition) {
    const auto heading = [](Vec3 direction) {
        return std::atan2(direction.x, direction.z) / DegreesToRadians;
    };
    // The difference may be negative; wrapping turns -90 into 270, which keeps the motion
    // clockwise.
    const float turn =
        Repeat(heading(center - finalPosition) - heading(rotatedObject - center), 360.0f);
    // An object already in place makes a full lap instead of none.
    return turn > 0.0f ? turn : 360.0f;
}

void AbstractWebThrowSkill::KnockOffAttempt(IUnit& invokerUnit, const WebThrowSkillModel& model,
                                            Vec3 from, Vec3 to, const SceneObject& throwingObject) {
    // Without the stat the strand passes through everybody, and no ray is cast.
    if (invokerUnit.Stats().GetStat(StatsUtility::KNOCK_OFF_THROW_SKILL) <= 0.0f) {
        return;
    }
    UnitList swept;
    for (const RaycastHit& hit :
         Physics::RaycastAll({from, to - from}, Distance(from, to), model.knockOffLayerMask)) {
        const Handle<IUnit> unit = hit.collider->Object().Get<IUnit>();
        // The ray starts at the hero and ends at the object, so both could be among the hits.
        if (unit && unit != &invokerUnit && &unit->Transform() != &throwingObject) {
            swept.push_back(unit);
        }
    }
    if (!swept.empty()) {
        invokerUnit.CombatManager().SendDamage(Stamped(model.knockOffDamage, invokerUnit, model),
                                               swept);
    }
}

// Blends from the present offset, not from the first one. With a duration of 1 s, a distance of 2
// and an offset of 4, two frames of 0.5 s give 3 and then 2. The direction from the parent is
// kept, so this can run while the parent turns. A duration of 0 changes nothing.
Routine AbstractWebThrowSkill::MoveToRotationDistanceRoutine(float duration,
                                                             Handle<SceneObject> target,
                                                             float distance) {
    for (float elapsed = 0.0f; elapsed < duration;) {
        co_await NextFrame();
        // The object may have been destroyed while the routine waited for the frame.
        if (!target) {
            co_return;
        }
        elapsed += Time::Delta();
        // The pull compounds from frame to frame, and frames go on during a pause.
        if (Time::Delta() > 0.0f) {
            const Vec3 offset = target->LocalPosition();
            target->SetLocalPosition(
                Lerp(offset, Normalized(offset) * distance, elapsed / duration));
        }
    }
}

DamageObject AbstractWebThrowSkill::Stamped(DamageObject damage, IUnit& invokerUnit,
                                            const WebThrowSkillModel& model) {
    // Replaces the whole of `TemporaryData`; the break priority is the skill's, not one set in the
    // attack.
    damage.TemporaryData = {invokerUnit, {}, model.breakPriority};
    return damage;
}

bool WebThrowSkill::IsAvailable(std::string_view family) {
    return AbstractWebThrowSkill::IsAvailable(family) && (!ThrowsWeapon() || HasWeapon());
}

void WebThrowSkill::OnUse() {
    _throwStage = WebThrowStage::Pull;
    // Cleared before the check below, so that `OnInterrupt` finds no behaviour and does not
    // interrupt the one from the previous throw.
    _throwingObjectBehaviour = {};
    // The enemy may have lost his weapon since `IsAvailable` was asked.
    if (ThrowsWeapon() && !HasWeapon()) {
        Interrupt();
        return;
    }
    TryInitTarget(_selectedEnemy);
    _throwingObjectBehaviour = ConstructBehaviour();
    _throwingObjectBehaviour->OnUse();
    // Both handlers capture `this` and stay subscribed until `ResetHero` empties
    // `_behaviourEvents`.
    _behaviourEvents +=
        _throwingObjectBehaviour->OnThrowAction().Subscribe([this](std::string_view action) {
            if (action == RotateEndAction) {
                RemoveWebRope(true, true);
            }
        });
    _behaviourEvents +=
        _throwingObjectBehaviour->RemoveWebAction().Subscribe([this] { RemoveWebRope(); });
    StartSkillSequence();
}

// Root motion is off for the spin alone, and gravity from here to the end. An interruption can
// stop this routine at any wait, so `ResetHero` restores both as well.
Routine WebThrowSkill::SkillSequence() {
    _body.SetGravity(false);
    TurnToTarget();
    co_await StartTrigger(_data.pullTrigger);
    co_await RunStage(WebThrowStage::Pull);
    _unit.Movement().SetDisableRootMotion(true);
    co_await RunStage(WebThrowStage::Rotate);
    _unit.Movement().SetDisableRootMotion(false);
    co_await RunStage(WebThrowStage::Throw);
    TurnToTarget();
    SkillComplete();
}

void WebThrowSkill::OnSkillComplete() {
    // Resetting first also drops the subscriptions, so nothing the behaviour signals while it
    // finishes reaches the skill. The behaviour has its own handle to the enemy and does not need
    // `_selectedEnemy`.
    ResetHero();
    _throwingObjectBehaviour->SkillComplete();
}

void WebThrowSkill::OnInterrupt() {
    ResetHero();
    // Empty when `OnUse` gave up for want of a weapon.
    if (_throwingObjectBehaviour) {
        _throwingObjectBehaviour->SkillInterrupt(_throwStage);
    }
}

bool WebThrowSkill::ThrowsWeapon() const {
    return _data.ThrowTargetType == WebThrowSkillModel::ThrowTarget::Weapon;
}

bool WebThrowSkill::HasWeapon() const {
    return _selectedEnemy && _selectedEnemy->Weapons().IsEquipped() &&
           !_selectedEnemy->Has(attr::IgnoreDropWeapon);
}

Owned<IThrowingObjectBehaviour> WebThrowSkill::ConstructBehaviour() {
    if (!ThrowsWeapon()) {
        return std::make_unique<ThrowingUnitBehaviour>(_unit, _data, *_selectedEnemy);
    }
    WeaponController& weapon = *_selectedEnemy->Weapons().CurrentWeapon();
    // The strand was tied to the enemy; from here on it has to follow the weapon.
    if (_web) {
        _web->SetTargetConstraint(weapon.Object());
    }
    return std::make_unique<ThrowingWeaponBehaviour>(_unit, _data, *_selectedEnemy, weapon);
}

Routine WebThrowSkill::RunStage(WebThrowStage stage) {
    // Recorded before the stage starts, so an interruption within it reports the right one.
    _throwStage = stage;
    return _throwingObjectBehaviour->StageBehaviour(stage);
}

void WebThrowSkill::TurnToTarget() {
    if (const Handle<SceneObject> thrown = _throwingObjectBehaviour->ThrowingObject()) {
        _unit.Movement().LookAtTarget(thrown->Position(), true);
    }
}

void WebThrowSkill::ResetHero() {
    _body.SetGravity(true);
    _unit.Movement().SetDisableRootMotion(false);
    UnitUtils::ResetSkinLookDirection(_unit);
    _selectedEnemy = {};
    _behaviourEvents = {};
    RemoveWebRope();
}

} // namespace korvath
