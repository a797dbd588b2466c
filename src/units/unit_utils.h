#pragma once

#include "engine/core/color.h"
#include "units/unit.h"

/// Queries and small actions on units that every part of the game shares. Angles are in degrees.
namespace korvath::UnitUtils {

// The physics layers. A body normally sits on the layer of its team.
Layer DefaultLayer();
Layer WeaponLayer();
Layer SkillLayer();
Layer PlayerLayer();
Layer EnemyLayer();
Layer StageLayer();
Layer EnvironmentLayer();
Layer AreaLayer();
Layer ProjectileLayer();
Layer IgnoreRaycastLayer();
Layer OutOfStageLayer();
Layer TransparentUnitLayer();

// These change the body's own object, not its children.
void UseSkillLayer(IUnitBody& body);
void UseProjectileLayer(IUnitBody& body);
void UseIgnoreRaycastLayer(IUnitBody& body);
void UseOutOfStageLayer(IUnitBody& body);
void UseTransparentLayer(IUnitBody& body);
void RestoreLayer(IUnitBody& unitBody, UnitType team);
void RestoreLayer(IUnit& unit);

/// Counted: two of the first need two of the second.
void MadeInvulnerable(IUnit& unit);
void MadeNonInvulnerable(IUnit& unit);

/// 0 when either is missing.
float DistanceBetweenCenters(Handle<IUnit> unit, Handle<IUnit> target);
/// The gap between the bodies, negative when they overlap; 0 when either is missing.
float DistanceBetweenColliders(Handle<IUnit> unit, Handle<IUnit> target);
/// The ends of the range count, and may come in either order.
bool IsTargetInCorrectRange(IUnit& unit, IUnit& enemy, Vec2 validRange);
Vec3 DirectionTo(const IUnit& unit, const IUnit& enemy, float scale = 1.0f);
Vec3 GetBehindBackPosition(const IUnit& unit, const IUnit& target);
/// Places the body between the two points, through anything in the way.
void SetPosition(IUnitBody& body, Vec3 startPosition, Vec3 targetPosition, float state);

/// Within 60 degrees.
bool IsFacingToTarget(const IUnit& unit, const SceneObject& target);
/// 0 straight ahead or straight behind, 90 exactly to the side.
float GetDirectionAngle(const IUnit& unit, const IUnit& enemy);
float GetForwardDistance(const IUnit& unit, const IUnit& enemy);
float GetSideDistance(const IUnit& unit, const IUnit& enemy);

UnitList GetAliveTargets(const IUnit& unit);
/// The nearest along the unit's forward line. Unless `isRange`, only those close to that line.
Handle<IUnit> GetClosestUnit(const IUnit& unit, bool isRange);
/// Whether a target of the unit's last attack is still in front of it and in range.
bool HasAttackedTargetsNearUnit(IUnit& unit, Vec2 validRange);
/// Turns to a new target and returns it, unless the last one is still in reach.
Handle<IUnit> TryTurnToClosestEnemy(IUnit& unit, Vec2 validRange, bool isRange);
/// Units of both teams, on their team's layer.
UnitList GetTargetsInSphere(Vec3 position, float radius, const UnitList& excludedTargets = {});

Vec3 GetStickDirection(Vec3 direction, Vec3 unitForward);
Vec3 GetCameraDirection(const SceneObject& camTransform);
void RotateByInput(IUnit& unit, Vec2 stickDirection, const SceneObject& camTransform,
                   float rotateSpeed);
/// Gives the body `velocity`, turned so that it moves where the body faces.
void TurnVelocityToForward(IUnit& unit, Vec3 velocity);
/// Folds the model's own turn into the body, except on a wall.
void ResetSkinLookDirection(Handle<IUnit> unit);

void DrawRay(const IUnit& unit, Vec3 direction, Color color, float duration = 0.0f);

} // namespace korvath::UnitUtils
