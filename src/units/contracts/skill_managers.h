#pragma once

#include "units/contracts/active_skill.h"

#include <optional>
#include <span>

namespace korvath {

struct ActiveSkillModel;
struct PassiveSkillModel;

class ISkillManager : public virtual Tracked {
public:
    virtual void Initialize() = 0;
    /// Ends and drops every skill.
    virtual void Clear() = 0;
};

/// A unit's active skills. Lookups that find nothing give the empty skill, which does nothing and
/// is never available. A null model is allowed everywhere.
class IActiveSkillsManager : public ISkillManager {
public:
    virtual const Event<IActiveSkill&>& OnAddSkill() const = 0;
    virtual const Event<IActiveSkill&>& OnRemoveSkill() const = 0;
    /// In order of preference, the enabled ones first.
    virtual std::vector<Handle<IActiveSkill>> AllSkills() const = 0;
    /// The same list without a copy, for a search that adds, removes, enables and disables no
    /// skill while it looks.
    virtual std::span<const Handle<IActiveSkill>> ListedSkills() const = 0;
    /// The first that is running; empty when none is.
    virtual Handle<IActiveSkill> ActiveSkill() const = 0;
    virtual bool HasActive() const = 0;
    virtual void Reset() = 0;
    /// Adds the model's skill, or enables it again. Returns its id.
    virtual std::string Add(const ActiveSkillModel* model) = 0;
    /// Makes a skill without listing it. It lasts as long as the manager.
    virtual IActiveSkill& Build(const ActiveSkillModel& model) = 0;
    /// Removing interrupts a skill and disables it; it stays in the list.
    virtual void Remove(const ActiveSkillModel* model) = 0;
    virtual void Remove(std::string_view id) = 0;
    virtual IActiveSkill& Get(const ActiveSkillModel* model) = 0;
    virtual IActiveSkill& Get(std::string_view id) = 0;
    virtual IActiveSkill& Use(const ActiveSkillModel* model) = 0;
    virtual IActiveSkill& Use(std::string_view id) = 0;
    virtual void Add(IActiveSkill& skill) = 0;
    virtual void Remove(IActiveSkill& skill) = 0;
    virtual SkillStatus GetSkillStatus(const ActiveSkillModel* model) = 0;
    /// Interrupts ActiveSkill.
    virtual void InterruptAll() = 0;
};

enum class UnitEvent { TakeHit, HealthChanged };

class IPassiveSkill : public virtual Tracked {
public:
    virtual const std::string& Key() const = 0;
    /// Seconds since it was last activated.
    virtual float Lifetime() const = 0;
    /// Nothing for a skill that lasts for ever.
    virtual std::optional<float> TimeLeft() const = 0;
    /// Whether its effect is on the unit.
    virtual bool IsActive() const = 0;
    virtual bool IsEnable() const = 0;
    virtual void SetIsEnable(bool enable) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Tick(float step) = 0;
    virtual void HandleEvent(UnitEvent eventType) = 0;
};

class IPassiveSkillsManager : public ISkillManager {
public:
    virtual std::vector<Handle<IPassiveSkill>> Skills() const = 0;
    virtual void Add(const PassiveSkillModel* skillModel) = 0;
    virtual void Remove(const PassiveSkillModel* skillModel) = 0;
    /// Activates the enabled skills again, after a revive has wiped the unit's attributes.
    virtual void Refresh() = 0;
    virtual void Tick(float step) = 0;
};

/// Turns the hero's button events, or an enemy brain's requests, into launches.
class ISkillTaskManager : public virtual Tracked {
public:
    virtual void Initialize() = 0;
    virtual void HandleEvent(std::string_view familyName, ButtonState state) = 0;
    /// A skill that could be used now.
    virtual Handle<IActiveSkill> GetPreparedSkill() = 0;
    virtual Handle<IActiveSkill> GetPreparedSkill(std::string_view familyName) = 0;
    virtual Handle<IActiveSkill> GetPreparedSkill(const ActiveSkillModel* container) = 0;
    virtual Handle<IActiveSkill> AddSkill(const ActiveSkillModel* container) = 0;
    virtual void RemoveSkill(const ActiveSkillModel* skill) = 0;
};

} // namespace korvath
