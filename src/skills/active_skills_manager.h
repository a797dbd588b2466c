#pragma once

#include "engine/core/owned.h"
#include "skills/empty_skill.h"
#include "units/contracts/skill_managers.h"

namespace korvath {

class ActiveSkillsManager final : public IActiveSkillsManager {
public:
    /// Each skill gets a child scope of `container`.
    ActiveSkillsManager(IUnit& unit, Container& container);
    ~ActiveSkillsManager() override;

    void Initialize() override {}
    void Clear() override;
    const Event<IActiveSkill&>& OnAddSkill() const override { return _onAddSkill; }
    const Event<IActiveSkill&>& OnRemoveSkill() const override { return _onRemoveSkill; }
    std::vector<Handle<IActiveSkill>> AllSkills() const override { return _allSkills; }
    std::span<const Handle<IActiveSkill>> ListedSkills() const override { return _allSkills; }
    Handle<IActiveSkill> ActiveSkill() const override;
    bool HasActive() const override { return static_cast<bool>(ActiveSkill()); }
    void Reset() override { InterruptAll(); }
    std::string Add(const ActiveSkillModel* model) override;
    IActiveSkill& Build(const ActiveSkillModel& model) override;
    void Remove(const ActiveSkillModel* model) override { Remove(Get(model)); }
    void Remove(std::string_view id) override { Remove(Get(id)); }
    IActiveSkill& Get(const ActiveSkillModel* model) override;
    IActiveSkill& Get(std::string_view id) override;
    IActiveSkill& Use(const ActiveSkillModel* model) override;
    IActiveSkill& Use(std::string_view id) override;
    void Add(IActiveSkill& skill) override;
    void Remove(IActiveSkill& skill) override;
    SkillStatus GetSkillStatus(const ActiveSkillModel* model) override;
    void InterruptAll() override;

private:
    struct Built {
        Owned<Container> scope;
        Owned<IActiveSkill> skill;
    };

    void PushSkillUp(IActiveSkill& skill);
    void PushSkillDown(IActiveSkill& skill);
    /// After skills have been listed, unlisted or moved.
    void Reordered() { ++_listChanges; }

    IUnit& _unit;
    Container& _container;
    Event<IActiveSkill&> _onAddSkill;
    Event<IActiveSkill&> _onRemoveSkill;
    /// Kept even by Clear: others may still hold a skill that is no longer listed.
    std::vector<Built> _built;
    std::vector<Handle<IActiveSkill>> _allSkills;
    EmptySkill _emptySkill;
    /// Units ask in every frame which skill runs, and the answer changes only when a skill is
    /// given a status or the list changes, so it is kept until then: an ActiveSkillBase counts the
    /// statuses it gives, and a list with any other skill is searched every time.
    std::uint64_t _listChanges = 0;
    bool _isEveryStatusCounted = true;
    mutable std::optional<std::pair<std::uint64_t, std::uint64_t>> _runningAsOf;
    mutable Handle<IActiveSkill> _running;
};

} // namespace korvath
