#pragma once

#include "engine/animation/humanoid.h"
#include "engine/scene/component.h"
#include "utility/routines/coroutine_container.h"

#include <array>

namespace korvath {

/// How strongly one limb is pulled to its goal, from 0 to 1.
class IKConstraint {
public:
    explicit IKConstraint(IkGoal goal) : _goal(goal) {}

    IkGoal Goal() const { return _goal; }
    float Weight() const { return _weight; }
    /// Each of these replaces a blend that is running. The duration is in game seconds.
    void SetWeight(float weight);
    void SetWeight(float weight, float duration);

private:
    IkGoal _goal;
    float _weight = 0.0f;
    CoroutineContainer _setWeightRoutine;
};

class IKPositionConstraint : public IKConstraint {
public:
    using IKConstraint::IKConstraint;

    /// In the world.
    Vec3 Position() const { return _position; }
    void SetPosition(Vec3 position) { _position = position; }

private:
    Vec3 _position;
};

class IKRotationConstraint : public IKConstraint {
public:
    using IKConstraint::IKConstraint;

    /// In the world.
    Quat Rotation() const { return _rotation; }
    void SetRotation(Quat rotation) { _rotation = rotation; }

private:
    Quat _rotation;
};

/// Pins a unit's hands and feet, as to a wall. While it is not enabled, the weights have no effect.
class IUnitIK : public virtual Tracked {
public:
    virtual bool Enable() const = 0;
    virtual void SetEnable(bool enable) = 0;
    /// Passed on to the animator with an overall weight of 0, so the head does not turn.
    virtual IKPositionConstraint& LookDirection() = 0;
    virtual IKPositionConstraint& GetPosition(IkGoal goal) = 0;
    virtual IKRotationConstraint& GetRotation(IkGoal goal) = 0;
    /// Leaves the rotations as they are.
    virtual void FreeAllPositions() = 0;
};

/// Works on the Animator of its own object.
class UnitIK final : public Component, public IUnitIK {
public:
    bool Enable() const override { return _enable; }
    void SetEnable(bool enable) override { _enable = enable; }
    IKPositionConstraint& LookDirection() override { return _lookDirection; }
    IKPositionConstraint& GetPosition(IkGoal goal) override { return LimbOf(goal).position; }
    IKRotationConstraint& GetRotation(IkGoal goal) override { return LimbOf(goal).rotation; }
    void FreeAllPositions() override;

    /// 1, 2 and 3 are the left foot, the right foot and the left hand; anything else the right
    /// hand.
    static IkGoal GetGoal(int number);

private:
    struct Limb {
        Limb(IkGoal goal) : position(goal), rotation(goal) {}

        IKPositionConstraint position;
        IKRotationConstraint rotation;
    };

    void OnCreate() override;
    Limb& LimbOf(IkGoal goal) { return _limbs[static_cast<std::size_t>(goal)]; }
    void ApplyTo(IkTargets& targets) const;

    bool _enable = false;
    IKPositionConstraint _lookDirection{IkGoal::LeftFoot};
    std::array<Limb, 4> _limbs{IkGoal::LeftFoot, IkGoal::RightFoot, IkGoal::LeftHand,
                               IkGoal::RightHand};
};

} // namespace korvath
