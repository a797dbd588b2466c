/*
 * Answers spatial questions about units and applies small changes to their layer, facing and
 * velocity. The functions keep no state of their own and build on each other: the folded angle
 * from GetDirectionAngle feeds the forward and side distances, and those decide GetClosestUnit.
 * TryTurnToClosestEnemy puts the chain to use, first checking the targets of the last attack and
 * then looking for a new one. The layer functions come in two halves: the Use functions move a
 * body to a special layer, and RestoreLayer returns it to its team's.
 */
#include "units/unit_utils.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/debug_lines.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"

#include <algorithm>
#include <cmath>

namespace korvath::UnitUtils {

Layer DefaultLayer() {
    return Layer::Named("Default");
}
Layer WeaponLayer() {
    return Layer::Named("WeaponBody");
}
Layer SkillLayer() {
    return Layer::Named("SkillUsing");
}
Layer PlayerLayer() {
    return Layer::Named("Player");
}
Layer EnemyLayer() {
    return Layer::Named("Enemy");
}
Layer StageLayer() {
    return Layer::Named("stage");
}
Layer EnvironmentLayer() {
    return Layer::Named("Environment");
}
Layer AreaLayer() {
    return Layer::Named("AreaCollider");
}
Layer ProjectileLayer() {
    return Layer::Named("Projectile");
}
Layer IgnoreRaycastLayer() {
    return Layer::Named("Ignore Raycast");
}
Layer OutOfStageLayer() {
    return Layer::Named("OutOfStage");
}
Layer TransparentUnitLayer() {
    return Layer::Named("TransparentUnit");
}

void UseSkillLayer(IUnitBody& body) {
    body.Transform().SetLayer(SkillLayer());
}
void UseProjectileLayer(IUnitBody& body) {
    body.Transform().SetLayer(ProjectileLayer());
}
void UseIgnoreRaycastLayer(IUnitBody& body) {
    body.Transform().SetLayer(IgnoreRaycastLayer());
}
void UseOutOfStageLayer(IUnitBody& body) {
    body.Transform().SetLayer(OutOfStageLayer());
}
void UseTransparentLayer(IUnitBody& body) {
    body.Transform().SetLayer(TransparentUnitLayer());
}

// Every team other than Player goes to the enemy layer.
void RestoreLayer(IUnitBody& unitBody, UnitType team) {
    unitBody.Transform().SetLayer(team == UnitType::Player ? PlayerLayer() : EnemyLayer());
}

void RestoreLayer(IUnit& unit) {
    RestoreLayer(unit.Body(), unit.Team());
}
void MadeInvulnerable(IUnit& unit) {
    unit.Attributes().Apply(attr::Invulnerable);
}
void MadeNonInvulnerable(IUnit& unit) {
    unit.Attributes().Remove(attr::Invulnerable);
}

float DistanceBetweenCenters(Handle<IUnit> unit, Handle<IUnit> target) {
    return unit && target ? Distance(unit->Position(), target->Position()) : 0.0f;
}

float DistanceBetweenColliders(Handle<IUnit> unit, Handle<IUnit> target) {
    if (!unit || !target) {
        return 0.0f;
    }
    // With centres 3 apart and radii of 0.5 and 1, the gap is 1.5.
    return DistanceBetweenCenters(unit, target) - unit->Body().Radius() - target->Body().Radius();
}

bool IsTargetInCorrectRange(IUnit& unit, IUnit& enemy, Vec2 validRange) {
    const float distance = DistanceBetweenCenters(unit, enemy);
    // Sorts the ends, so (5, 2) is read as 2 to 5. The two names refer to validRange's own
    // members; passing temporaries to minmax here would leave them dangling.
    const auto [nearest, farthest] = std::minmax(validRange.x, validRange.y);
    return distance >= nearest && distance <= farthest;
}

Vec3 DirectionTo(const IUnit& unit, const IUnit& enemy, float scale) {
    return Normalized(enemy.Position() - unit.Position()) * scale;
}

// The distance is the sum of both radii, so the bodies just touch: radii of 0.5 and 0.7 put the
// unit 1.2 behind the target's centre.
Vec3 GetBehindBackPosition(const IUnit& unit, const IUnit& target) {
    return target.Position() -
           target.Body().Forward() * (unit.Body().Radius() + target.Body().Radius());
}

// A state of 0 is the start and 1 the target; 0.25 on a way of 8 is 2 from the start.
void SetPosition(IUnitBody& body, Vec3 startPosition, Vec3 targetPosition, float state) {
    body.Transform().SetPosition(Lerp(startPosition, targetPosition, state));
}

bool IsFacingToTarget(const IUnit& unit, const SceneObject& target) {
    // The limit applies to either side of the forward line, so the whole cone is 120 degrees wide.
    return Angle(unit.Body().Forward(), target.Position() - unit.Position()) <= 60.0f;
}

float GetDirectionAngle(const IUnit& unit, const IUnit& enemy) {
    const float angle = Angle(DirectionTo(unit, enemy), unit.Body().Forward());
    // Folds the rear half onto the front: an enemy at 120 degrees gives 60, the same as one at 60.
    return angle < 90.0f ? angle : 180.0f - angle;
}

// The part of the distance along the forward line. At distance 10 and 60 degrees it is 5, whether
// the enemy is ahead or behind.
float GetForwardDistance(const IUnit& unit, const IUnit& enemy) {
    const float radians = GetDirectionAngle(unit, enemy) * DegreesToRadians;
    return std::abs(Distance(unit.Position(), enemy.Position()) * std::cos(radians));
}

// The part across the forward line: about 8.66 for the same 10 and 60 degrees.
float GetSideDistance(const IUnit& unit, const IUnit& enemy) {
    const float radians = GetDirectionAngle(unit, enemy) * DegreesToRadians;
    return std::abs(Distance(unit.Position(), enemy.Position()) * std::sin(radians));
}

UnitList GetAliveTargets(const IUnit& unit) {
    UnitList targets = unit.CombatManager().EnemyAround();
    // Empty handles go too, so callers may dereference what is left without a check.
    std::erase_if(targets, [](Handle<IUnit> target) { return !target || target->IsDyingOrDead(); });
    return targets;
}

Handle<IUnit> GetClosestUnit(const IUnit& unit, bool isRange) {
    // Half the width of the strip around the forward line in which a melee target must stand.
    const float sideReach = unit.Stats().GetStaticStat(StaticStatsUtility::ATTACK_Z_RANGE);
    Handle<IUnit> closest;
    for (const Handle<IUnit>& enemy : GetAliveTargets(unit)) {
        const bool inReach = isRange || GetSideDistance(unit, *enemy) <= sideReach;
        // The strict comparison keeps the earlier enemy when two are equally near.
        if (inReach &&
            (!closest || GetForwardDistance(unit, *enemy) < GetForwardDistance(unit, *closest))) {
            closest = enemy;
        }
    }
    return closest;
}

bool HasAttackedTargetsNearUnit(IUnit& unit, Vec2 validRange) {
    // The last attack is remembered by handle, so a target may have gone since; the handle is
    // tested before it is used.
    return std::ranges::any_of(unit.Stats().LastAttack.targets, [&](Handle<IUnit> target) {
        return target && IsFacingToTarget(unit, target->Transform()) &&
               IsTargetInCorrectRange(unit, *target, validRange);
    });
}

// An empty result has two meanings: an old target is still in reach, or there is no one to turn
// to. The range only judges the old targets; the new one may stand outside it.
Handle<IUnit> TryTurnToClosestEnemy(IUnit& unit, Vec2 validRange, bool isRange) {
    if (HasAttackedTargetsNearUnit(unit, validRange)) {
        return {};
    }
    const Handle<IUnit> closest = GetClosestUnit(unit, isRange);
    if (closest) {
        unit.Movement().LookAtTarget(closest->Position(), false);
    }
    return closest;
}

UnitList GetTargetsInSphere(Vec3 position, float radius, const UnitList& excludedTargets) {
    UnitList targets;
    for (const Handle<Collider>& collider :
         Physics::OverlapSphere(position, radius, LayerMask(EnemyLayer()) | PlayerLayer())) {
        const Handle<IUnit> unit = collider->Object().Get<IUnit>();
        // Colliders whose object carries no unit are skipped, as are the excluded units.
        if (unit && std::ranges::find(excludedTargets, unit) == excludedTargets.end()) {
            targets.push_back(unit);
        }
    }
    return targets;
}

Vec3 GetStickDirection(Vec3 direction, Vec3 unitForward) {
    // With the stick at rest the unit's forward is returned unchanged, neither flattened nor
    // normalised.
    return IsZero(direction) ? unitForward : Normalized(Horizontal(direction));
}

Vec3 GetCameraDirection(const SceneObject& camTransform) {
    return Normalized(Horizontal(camTransform.Forward()));
}

void RotateByInput(IUnit& unit, Vec2 stickDirection, const SceneObject& camTransform,
                   float rotateSpeed) {
    if (unit.Has(attr::BlockAirControls)) {
        return;
    }
    SceneObject& body = unit.Transform();
    // Adds two unit directions, so the goal lies midway between stick and camera: a stick to the
    // right with the camera ahead asks for 45 degrees to the right. With no stick, the body's own
    // forward takes its place.
    const Vec3 wanted =
        GetStickDirection({stickDirection.x, 0.0f, stickDirection.y}, body.Forward()) +
        GetCameraDirection(camTransform);
    // Limits the turn for this frame: at a speed of 360 and a frame of 0.02 seconds, at most 7.2
    // degrees.
    const Quat turned =
        RotateTowards(body.LocalRotation(), LookRotation(wanted), Time::Delta() * rotateSpeed);
    body.SetForward(turned * axis::Forward);
}

void TurnVelocityToForward(IUnit& unit, Vec3 velocity) {
    // The rotation is found from the horizontal part but applied to the whole velocity, so the
    // speed is kept. Facing (0, 0, 1), a velocity of (3, -2, 0) becomes (0, -2, 3).
    unit.Body().SetVelocity(FromToRotation(Horizontal(velocity), unit.Body().Forward()) * velocity);
}

void ResetSkinLookDirection(Handle<IUnit> unit) {
    if (!unit || !unit->HasAnimator()) {
        return;
    }
    const IUnitState& state = unit->State();
    if (state.IsClimbing() || state.PrepareForClimbing() || state.IsWallRunning() ||
        state.PrepareForWallRunning()) {
        return;
    }
    SceneObject& skin = unit->Animator().SkinTransform();
    // The body must take over the model's direction before the model's local turn is cleared; in
    // the other order that turn would be lost.
    unit->Body().SetForward(skin.Forward());
    skin.SetLocalRotation({});
}

void DrawRay(const IUnit& unit, Vec3 direction, Color color, float duration) {
    Engine::Get<DebugLines>().Line(unit.Position(), unit.Position() + direction, color, duration);
}

} // namespace korvath::UnitUtils
