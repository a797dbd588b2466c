#pragma once

#include "combat/projectiles/projectile_targets.h"

#include <memory>

namespace korvath {

class Projectile;

/// Steers one projectile. It decides in physics steps where to go, and glides there in frames.
class IProjectileMovement : public virtual Tracked {
public:
    /// May be null.
    virtual std::shared_ptr<IProjectileTarget> Target() const = 0;
    virtual bool IsMove() const = 0;
    virtual void OnMoveStart() = 0;
    virtual void OnMoveStop() = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual void SetProjectile(Projectile& projectile) = 0;
};

class AbstractProjectileMovement : public IProjectileMovement {
public:
    bool IsMove() const final { return _isMove; }
    void OnMoveStart() override;
    void OnMoveStop() override { _isMove = false; }
    void Update() final;
    void FixedUpdate() final;
    void SetProjectile(Projectile& projectile) override;

protected:
    virtual void OnUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    SceneObject& Body() const;

    Handle<Projectile> _projectile;
    Vec3 _nextPosition;

private:
    bool _isMove = false;
};

struct ProjectileMovementConfig {
    float speed = 0.0f;             ///< Metres a second.
    float turnToTargetSpeed = 0.0f; ///< The share of the turn to the target made in a second.
    Handle<IUnit> target;           ///< The unit that the shot is meant for.
    UnitList targets;               ///< Those it may turn to instead.
    Vec3 forwardDirection;
    Vec3 sideDirection;
};

/// Flies where it points, and turns towards its target.
class ForwardProjectileMovement : public AbstractProjectileMovement {
public:
    ForwardProjectileMovement(ProjectileMovementConfig config,
                              std::shared_ptr<IProjectileTarget> target)
        : _movementConfig(std::move(config)), _target(std::move(target)) {}

    std::shared_ptr<IProjectileTarget> Target() const final { return _target; }
    void OnMoveStop() override;
    void SetProjectile(Projectile& projectile) override;

protected:
    void OnUpdate() override;
    void OnFixedUpdate() override;
    bool HasTarget() const { return _target && _target->HasTarget(); }
    void MoveToNextPosition();
    void AimToTarget();
    /// Sets the velocity straight at the target, or ahead without one.
    void HomeIn();
    /// Stops the next position at a unit that would otherwise be passed within one step.
    void CheckColliderInFront();

    ProjectileMovementConfig _movementConfig;
    std::shared_ptr<IProjectileTarget> _target;
    Vec3 _currentVelocity;
};

/// Homes in without turning.
class AimProjectileMovement final : public ForwardProjectileMovement {
public:
    using ForwardProjectileMovement::ForwardProjectileMovement;

private:
    void OnUpdate() override { MoveToNextPosition(); }
    void OnFixedUpdate() override;
};

/// Homes in, swinging out along a curve when the target is not ahead, and takes the next target
/// when its own has died.
class MultipleTargetsProjectileCurveMovement final : public ForwardProjectileMovement {
public:
    using ForwardProjectileMovement::ForwardProjectileMovement;
    void OnMoveStart() override;

private:
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void SetupPath();
    void ReselectTarget();

    Vec3 _startPoint;
    Vec3 _intermediatePoint1;
    Vec3 _intermediatePoint2;
    double _flightStartTime = 0.0;
    float _flightDuration = 0.0f;
    bool _isCurveMovement = false;
};

} // namespace korvath
