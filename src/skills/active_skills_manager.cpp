/*
 * Keeps the list of a unit's active skills, in which a removed skill stays, disabled and behind
 * the enabled ones. Lookups search that list by model or id and fall back on the one empty skill,
 * so callers get a reference in every case. Build makes and owns a skill without listing it; Add
 * lists it, and Add on a model does both. Changes to the list go through Reordered, on which the
 * kept answer of ActiveSkill depends.
 */
#include "skills/active_skills_manager.h"

#include "engine/injection/container.h"
#include "skills/abstract_active_skill.h"
#include "units/contracts/skill_models.h"

#include <algorithm>
#include <fmt/format.h>

namespace korvath {

ActiveSkillsManager::ActiveSkillsManager(IUnit& unit, Container& container)
    : _unit(unit), _container(container) {}

ActiveSkillsManager::~ActiveSkillsManager() = default;

void ActiveSkillsManager::Clear() {
    // Every one, not only the first: a skill that another started must not run on unlisted.
    for (const Handle<IActiveSkill>& skill : AllSkills()) {
        // AllSkills returned a copy, so the loop holds even if an interrupt changes the list.
        skill->Interrupt();
    }
    _allSkills.clear();
    Reordered();
}

Handle<IActiveSkill> ActiveSkillsManager::ActiveSkill() const {
    const std::pair asOf(ActiveSkillBase::StatusChanges(), _listChanges);
    // An empty _runningAsOf never equals a pair, so the first call searches. The status count is
    // shared by all units, so another unit's skill changing status also forces a new search.
    if (_runningAsOf != asOf || !_isEveryStatusCounted) {
        const auto running =
            std::ranges::find(_allSkills, SkillStatus::Running,
                              [](const Handle<IActiveSkill>& skill) { return skill->Status(); });
        _running = running != _allSkills.end() ? *running : nullptr;
        _runningAsOf = asOf;
    }
    return _running;
}

std::string ActiveSkillsManager::Add(const ActiveSkillModel* model) {
    if (model == nullptr) {
        return {};
    }
    if (IActiveSkill& known = Get(model); &known != &_emptySkill) {
        known.SetEnabled(true);
        PushSkillUp(known);
        return known.Id();
    }
    IActiveSkill& skill = Build(*model);
    Add(skill);
    return skill.Id();
}

IActiveSkill& ActiveSkillsManager::Build(const ActiveSkillModel& model) {
    Owned<Container> scope = _container.CreateChild();
    Owned<IActiveSkill> skill = model.CreateSkill(_unit, *scope);
    // _built never shrinks, so the index keeps ids apart even for one key: with two skills built,
    // the next with key Kick becomes Kick_2.
    skill->SetId(fmt::format("{0}_{1}", skill->Key(), _built.size()));
    return *_built.emplace_back(std::move(scope), std::move(skill)).skill;
}

IActiveSkill& ActiveSkillsManager::Get(const ActiveSkillModel* model) {
    for (const Handle<IActiveSkill>& skill : _allSkills) {
        // Compares names, not addresses: two models with the same SkillName share one skill.
        if (model != nullptr && skill->Key() == model->SkillName()) {
            return *skill;
        }
    }
    return _emptySkill;
}

IActiveSkill& ActiveSkillsManager::Get(std::string_view id) {
    const auto found = std::ranges::find_if(
        _allSkills, [id](const Handle<IActiveSkill>& skill) { return skill->Id() == id; });
    return found != _allSkills.end() ? **found : _emptySkill;
}

IActiveSkill& ActiveSkillsManager::Use(const ActiveSkillModel* model) {
    IActiveSkill& skill = Get(model);
    skill.Use();
    return skill;
}

IActiveSkill& ActiveSkillsManager::Use(std::string_view id) {
    IActiveSkill& skill = Get(id);
    skill.Use();
    return skill;
}

void ActiveSkillsManager::Add(IActiveSkill& skill) {
    const bool isNew = std::ranges::find(_allSkills, Handle(&skill)) == _allSkills.end();
    if (isNew) {
        _allSkills.emplace_back(skill);
        // One skill of another class is enough to turn this off, and Clear does not turn it back
        // on.
        _isEveryStatusCounted =
            _isEveryStatusCounted && dynamic_cast<ActiveSkillBase*>(&skill) != nullptr;
        Reordered();
        skill.SetEnabled(true);
    }
    // A skill that comes back after Remove is still disabled here, which tells it from one already
    // in use, for which no event is raised.
    if (isNew || !skill.Enabled()) {
        _onAddSkill.Invoke(skill);
    }
    skill.SetEnabled(true);
    PushSkillUp(skill);
}

void ActiveSkillsManager::Remove(IActiveSkill& skill) {
    skill.Interrupt();
    if (std::ranges::find(_allSkills, Handle(&skill)) != _allSkills.end()) {
        skill.SetEnabled(false);
        PushSkillDown(skill);
        _onRemoveSkill.Invoke(skill);
    }
}

SkillStatus ActiveSkillsManager::GetSkillStatus(const ActiveSkillModel* model) {
    return model != nullptr ? Get(model).Status() : SkillStatus::Inactive;
}

void ActiveSkillsManager::InterruptAll() {
    if (const Handle<IActiveSkill> running = ActiveSkill()) {
        running->Interrupt();
    }
}

// Moves the skill ahead of the disabled ones before it: with A enabled, B and C disabled, a new D
// gives A, D, B, C.
void ActiveSkillsManager::PushSkillUp(IActiveSkill& skill) {
    auto place = std::ranges::find(_allSkills, Handle(&skill));
    for (; place != _allSkills.end() && place != _allSkills.begin() && !(*(place - 1))->Enabled();
         --place) {
        std::iter_swap(place, place - 1);
        Reordered();
    }
}

// The skill must be listed, as Remove checks, since the loop looks one place past it. With A and B
// enabled and C disabled, removing A gives B, A, C.
void ActiveSkillsManager::PushSkillDown(IActiveSkill& skill) {
    auto place = std::ranges::find(_allSkills, Handle(&skill));
    for (; place + 1 != _allSkills.end() && (*(place + 1))->Enabled(); ++place) {
        std::iter_swap(place, place + 1);
        Reordered();
    }
}

} // namespace korvath
