#pragma once

#include "engine/animation/humanoid.h"
#include "units/unit.h"

namespace korvath {

/// What a projectile flies at.
class IProjectileTarget {
public:
    virtual ~IProjectileTarget() = default;
    virtual bool HasTarget() const = 0;
    virtual Vec3 Position() const = 0;
};

class PositionProjectileTarget : public IProjectileTarget {
public:
    explicit PositionProjectileTarget(Vec3 position, bool hasTarget = true)
        : _position(position), _hasTarget(hasTarget) {}

    bool HasTarget() const override { return _hasTarget; }
    Vec3 Position() const override { return _position; }

private:
    Vec3 _position;
    bool _hasTarget;
};

/// A point that counts only from a moment of game time on.
class DelayedPositionProjectileTarget final : public PositionProjectileTarget {
public:
    DelayedPositionProjectileTarget(Vec3 position, bool hasTarget, double enableTime)
        : PositionProjectileTarget(position, hasTarget), _enableTime(enableTime) {}

    bool HasTarget() const override;

private:
    double _enableTime;
};

class TransformProjectileTarget final : public IProjectileTarget {
public:
    explicit TransformProjectileTarget(Handle<SceneObject> target) : _target(target) {}

    bool HasTarget() const override { return static_cast<bool>(_target); }
    Vec3 Position() const override { return _target ? _target->Position() : Vec3{}; }

private:
    Handle<SceneObject> _target;
};

/// A bone of the first unit that still has health, or else of the last.
class UnitsListProjectileTarget final : public IProjectileTarget {
public:
    UnitsListProjectileTarget(UnitList targets, HumanoidBone targetBone)
        : _targets(std::move(targets)), _targetBone(targetBone) {}

    bool HasTarget() const override;
    Vec3 Position() const override;

private:
    UnitList _targets;
    HumanoidBone _targetBone;
};

/// Empty when none of them has health left.
Handle<IUnit> FirstWithHealth(const UnitList& units);

} // namespace korvath
