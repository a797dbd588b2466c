#pragma once

#include "engine/animation/humanoid.h"
#include "engine/physics/physics.h"
#include "units/contracts/movement_stats.h"

#include <optional>
#include <string>

namespace korvath {

class ILayersConfig {
public:
    virtual ~ILayersConfig() = default;
    virtual LayerMask CollisionLayer() const = 0;
    virtual LayerMask WalkableLayer() const = 0;
};

class IUnitMovementSettings : public ILayersConfig {
public:
    virtual const MovementStats& Stats() const = 0;
    virtual bool EnableClimbing() const = 0;
    virtual bool EnableWallRunning() const = 0;
};

/// Takes requests to move and turn, which the unit's movement states then carry out. Directions
/// are world (x, z).
class IUnitMovement : public virtual Tracked {
public:
    virtual const IUnitMovementSettings& Settings() const = 0;
    /// Set by skills and reactions that move the body themselves.
    virtual bool DisableRootMotion() const = 0;
    virtual void SetDisableRootMotion(bool disable) = 0;
    virtual float MaxSpeed() const = 0;
    virtual void SetSettings(const MovementStats& stats) = 0;
    /// The movement driver's two passes.
    virtual void UpdateMovement(bool updateGroundState) = 0;
    virtual void LateUpdateMovement() = 0;
    virtual float GetSpeed(bool isRun) const = 0;
    /// Moves where the unit faces, turning it towards `moveDirection` at a limited rate.
    virtual void Move(Vec2 moveDirection, bool isRun) = 0;
    virtual void MoveAndLook(Vec2 moveDirection, Vec2 lookDirection, bool isRun) = 0;
    /// True once the requested speed is 0.
    virtual bool TrySlowStop() = 0;
    virtual void StopMove() = 0;
    /// Turns at once, unless the unit cannot move and `ignoreState` is false.
    virtual void LookAtTarget(Vec3 target, bool ignoreState) = 0;
    /// The name of the current movement state.
    virtual std::string CurrentMoveTactic() const = 0;
};

/// Ray probes for walls, edges and surfaces round a unit, sized by its body.
class IObstaclesDetector : public virtual Tracked {
public:
    /// The nearest hit.
    virtual std::optional<RaycastHit> HasHit(const Ray& ray, float rayLength,
                                             LayerMask layerMask) const = 0;
    virtual std::optional<RaycastHit> HasWallForward() const = 0;
    virtual std::optional<RaycastHit> HasWallUnderBody() const = 0;
    virtual std::optional<RaycastHit> HasWallForwardClimbing() const = 0;
    virtual std::optional<RaycastHit> HasEdgeForwardClimbing() const = 0;
    virtual std::optional<RaycastHit> HasSurfaceUnderEdge(Vec3 currentWall) const = 0;
    virtual Vec3 ClimbBonePosition(IkGoal ikGoal) const = 0;
    /// A wall ahead, else to the left, else to the right.
    virtual std::optional<RaycastHit> IsAvailableWallRunning() const = 0;
    /// Whether the body, its feet at `foot` and its head along `up`, would be clear of every wall.
    virtual bool HasRoomToStand(Vec3 foot, Vec3 up) const = 0;
    /// What counts as a wall to run or climb on.
    virtual LayerMask WallsLayer() const = 0;
};

} // namespace korvath
