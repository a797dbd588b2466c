#pragma once

#include "engine/core/event.h"
#include "units/contracts/button_state.h"
#include "units/contracts/unit_reaction.h"
#include "units/unit.h"

#include <any>
#include <memory>
#include <string>

namespace korvath {

class IConfigProviderService;
class StatsStorage;
struct DamageObject;

/// Where a skill aims.
class ISkillTarget {
public:
    virtual ~ISkillTarget() = default;
    virtual Vec3 TargetPosition() const = 0;
    virtual Handle<SceneObject> Target() const = 0;
    virtual bool HasTarget() const = 0;
    /// The unit aimed at, if it is one and still exists.
    virtual Handle<IUnit> TargetUnit() const { return {}; }
};

/// Aims at the middle of a unit, and where it last was once it is gone.
class UnitSkillTarget final : public ISkillTarget {
public:
    explicit UnitSkillTarget(Handle<IUnit> unit);

    Vec3 TargetPosition() const override;
    Handle<SceneObject> Target() const override;
    bool HasTarget() const override { return static_cast<bool>(_unit); }
    Handle<IUnit> TargetUnit() const override { return _unit; }

private:
    Handle<IUnit> _unit;
    mutable Vec3 _lastPosition;
};

/// Aims just in front of the skill's own unit.
class EmptySkillTarget final : public ISkillTarget {
public:
    explicit EmptySkillTarget(Handle<IUnit> unit) : _unit(unit) {}

    Vec3 TargetPosition() const override;
    Handle<SceneObject> Target() const override { return {}; }
    bool HasTarget() const override { return false; }

private:
    Handle<IUnit> _unit;
};

using SkillArguments = std::vector<std::any>;

/// An active skill as others see it. One object serves every use.
class IActiveSkill : public virtual Tracked {
public:
    /// Unique within the unit.
    virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;
    /// The SkillName of its model.
    virtual const std::string& Key() const = 0;
    virtual bool IsRange() const = 0;
    virtual bool AllowRun() const = 0;
    /// The button or role that it answers to.
    virtual const std::string& Family() const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual ButtonState UseTrigger() const = 0;
    virtual SkillStatus Status() const = 0;
    virtual const Event<SkillStatus>& OnSetStatus() const = 0;
    /// Seconds left.
    virtual float Cooldown() const = 0;
    virtual float CooldownDuration() const = 0;
    virtual Vec2 UsageRange() const = 0;
    virtual Handle<IUnit> Owner() const = 0;
    /// Null until the skill has aimed.
    virtual std::shared_ptr<ISkillTarget> Target() const = 0;
    virtual IConfigProviderService* ConfigProvider() const = 0;
    virtual korvath::StatsStorage& StatsStorage() = 0;
    virtual int Priority() const = 0;

    /// Interrupts it, makes it Inactive and ends its cooldown.
    virtual void Reset() = 0;
    virtual void Interrupt() = 0;
    /// Interrupts only a running skill whose break priority is at most `priority`.
    virtual bool TryInterrupt(int priority) = 0;
    /// Both do nothing while it runs, and test nothing else: ask IsAvailable first.
    virtual void Use(const SkillArguments& args) = 0;
    virtual void Use() = 0;
    /// Offers a further event of its own button to the running skill; true when it was taken.
    virtual bool TryContinue(ButtonState btnState) = 0;
    virtual bool IsAvailable(std::string_view family) = 0;
    /// While it is unavailable: a phrase saying what the player could do to make it available
    /// ("get closer"), or empty when nothing but waiting would help. It changes nothing.
    virtual std::string_view RefusalReason() { return {}; }
    virtual bool IsUsed() const = 0;
    virtual const UnitList& FoundTargets() const = 0;
    /// A copy of the attack, stamped with this skill, its unit and its priority.
    virtual DamageObject ConstructDamage(const DamageObject& baseDamage) = 0;
};

/// Waits for as long as the skill runs.
Routine WaitUntilCompleteSkill(Handle<IActiveSkill> skill);

} // namespace korvath
