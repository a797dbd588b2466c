#pragma once

#include "engine/core/owned.h"
#include "units/contracts/skill_managers.h"

namespace korvath {

/// A unit's passive skills. Any of them may add or remove others while it is being called.
class PassiveSkillsManager final : public IPassiveSkillsManager {
public:
    /// Each skill gets a child scope of `container`.
    PassiveSkillsManager(IUnit& unit, Container& container);
    ~PassiveSkillsManager() override;

    /// Until this, adding a skill only enables it. Only the first call counts.
    void Initialize() override;
    void Clear() override;
    std::vector<Handle<IPassiveSkill>> Skills() const override { return _skills; }
    void Add(const PassiveSkillModel* skillModel) override;
    /// For a model made in code, which the manager then keeps alive.
    void AddOwned(std::unique_ptr<PassiveSkillModel> skillModel);
    void Remove(const PassiveSkillModel* skillModel) override;
    void Refresh() override;
    void Tick(float step) override;
    void HandleEvent(UnitEvent eventType);

private:
    struct Built {
        std::unique_ptr<Container> scope;
        Owned<IPassiveSkill> skill;
    };

    Handle<IPassiveSkill> Find(const PassiveSkillModel& model) const;

    Handle<IUnit> _unit;
    Container& _container;
    std::vector<std::unique_ptr<PassiveSkillModel>> _ownedModels;
    std::vector<Built> _built;
    std::vector<Handle<IPassiveSkill>> _skills;
    Subscription _healthWatch;
    bool _initialized = false;
};

} // namespace korvath
