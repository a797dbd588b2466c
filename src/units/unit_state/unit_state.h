/*
 * Describes the current condition of one unit. Health, its limit and attack power are handed out
 * as const properties, so callers can read them but have to change them through the Init, Receive
 * and Spend methods. The posture queries are worked out from the attribute set at each call, so
 * there is no second copy to keep in step. Movement input is plain public data that callers write
 * directly.
 */
#pragma once

#include "engine/core/math.h"
#include "engine/reactive/reactive_property.h"
#include "units/attributes/unit_attributes_state.h"

namespace korvath {

class IAttackPowerConfiguration;
class IUnitLevelStatsProvider;
class IUnitSettings;

/// What is true of one unit right now: attributes, health, attack power and what it is asked to do.
class IUnitState : public virtual Tracked {
public:
    // Not const: a change made through this shows at once in the posture queries below.
    virtual IUnitAttributesState& Attributes() = 0;
    virtual const ReactiveProperty<int>& Health() const = 0;
    virtual const ReactiveProperty<int>& HealthLimit() const = 0;
    /// Earned by hitting and spent on ultimates.
    virtual const ReactiveProperty<float>& AttackPower() const = 0;
    // The cap that ReceiveAttackPower applies.
    virtual int AttackPowerForUltimate() const = 0;
    // Health as a fraction of its limit, so 1 right after InitHealthLimit with a positive value.
    virtual float HealthNormalized() const = 0;
    virtual int Level() const = 0;

    // These follow the attributes.
    virtual bool IsOnGround() const = 0;
    virtual bool IsClimbing() const = 0;
    virtual bool IsMoving() const = 0;
    virtual bool IsWallRunning() const = 0;
    virtual bool PrepareForClimbing() const = 0;
    virtual bool PrepareForWallRunning() const = 0;
    virtual bool IsSitting() const = 0;

    // Sets the limit and also refills health to it.
    virtual void InitHealthLimit(int maxHp) = 0;
    // Stores the value as given, without the cap and without updating the hero's shared power.
    virtual void InitAttackPower(float power) = 0;
    // Capped at HealthLimit, so InitHealthLimit has to come first.
    virtual void ReceiveHealth(int health) = 0;
    virtual void SpendHealth(int health) = 0;
    virtual void ReceiveAttackPower(float attackPower) = 0;
    // Stops at 0, even when more is asked for than the unit has.
    virtual void SpendAttackPower(float attackPower) = 0;

    /// While set, the stick does not move the unit.
    bool DisableInput = false;
    /// The stick, turned into the camera's frame. All three directions are world (x, z).
    Vec2 StickDirection;
    /// The latest movement request.
    Vec2 MoveDirection;
    Vec2 LookDirection;
    float MoveSpeed = 0.0f;
};

class UnitState final : public IUnitState {
public:
    UnitState(const IUnitSettings& settings, const IUnitLevelStatsProvider& unitLevelStatsProvider,
              const IAttackPowerConfiguration& attackPowerConfiguration);

    IUnitAttributesState& Attributes() override { return _attributes; }
    const ReactiveProperty<int>& Health() const override { return _health; }
    const ReactiveProperty<int>& HealthLimit() const override { return _healthLimit; }
    const ReactiveProperty<float>& AttackPower() const override { return _attackPower; }
    int AttackPowerForUltimate() const override;
    float HealthNormalized() const override;
    int Level() const override;

    // Derived from the absence of InAir; no attribute of its own has to be set on landing.
    bool IsOnGround() const override { return !_attributes.Has(attr::InAir); }
    bool IsClimbing() const override { return _attributes.Has(attr::Climbing); }
    bool IsMoving() const override { return _attributes.Has(attr::Moving); }
    bool IsWallRunning() const override { return _attributes.Has(attr::WallRunning); }
    bool PrepareForClimbing() const override { return _attributes.Has(attr::BeginClimbing); }
    bool PrepareForWallRunning() const override { return _attributes.Has(attr::BeginWallRunning); }
    // Either attribute is enough.
    bool IsSitting() const override { return _attributes.HasAny({attr::OnPillar, attr::Crouch}); }

    void InitHealthLimit(int maxHp) override;
    void InitAttackPower(float power) override;
    void ReceiveHealth(int health) override;
    void SpendHealth(int health) override;
    void ReceiveAttackPower(float attackPower) override;
    void SpendAttackPower(float attackPower) override;

private:
    // The common end of gaining and spending; expects a value that is already clamped.
    void ChangeAttackPower(float power);

    ReactiveProperty<int> _health;
    ReactiveProperty<int> _healthLimit;
    ReactiveProperty<float> _attackPower;
    // Both providers are kept by reference and must outlive this object.
    const IUnitLevelStatsProvider& _unitLevelStatsProvider;
    const IAttackPowerConfiguration& _attackPowerConfiguration;
    UnitAttributesState _attributes;
};

} // namespace korvath
