/*
 * Keeps a unit's passive skills, one for each key, and passes activation, time and events on to
 * them. A removed skill stays in the list, disabled, and adding its key again wakes the same
 * object. Calls that may change the list run over the copy that Skills returns, or by index.
 */
#include "skills/passive/passive_skills_manager.h"

#include "engine/core/engine.h"
#include "engine/injection/container.h"
#include "units/contracts/skill_models.h"
#include "units/unit_state/unit_state.h"

#include <algorithm>

namespace korvath {

PassiveSkillsManager::PassiveSkillsManager(IUnit& unit, Container& container)
    : _unit(unit), _container(container) {}

PassiveSkillsManager::~PassiveSkillsManager() = default;

void PassiveSkillsManager::Initialize() {
    if (std::exchange(_initialized, true)) {
        return;
    }
    // Watched once a physics step, so that no skill reacts in the middle of a damage chain.
    _healthWatch = Engine::Current().OnPhase(
        FramePhase::PhysicsCallbacks, [this, seen = _unit->State().Health().Value()]() mutable {
            // Once the unit is gone, the seen value is compared with itself and nothing fires.
            if (const int health = _unit ? _unit->State().Health().Value() : seen;
                std::exchange(seen, health) != health) {
                HandleEvent(UnitEvent::HealthChanged);
            }
        });
    // Skills added earlier were only enabled, so they start here. The watch reports changes alone,
    // hence the first health event by hand.
    Refresh();
    HandleEvent(UnitEvent::HealthChanged);
}

void PassiveSkillsManager::Clear() {
    for (const Handle<IPassiveSkill>& skill : Skills()) {
        skill->Deactivate();
    }
    _skills.clear();
    _healthWatch.Reset();
}

void PassiveSkillsManager::Add(const PassiveSkillModel* skillModel) {
    if (skillModel == nullptr) {
        return;
    }
    // The key decides, so two models with the same SkillName share one skill, built from the
    // first.
    Handle<IPassiveSkill> skill = Find(*skillModel);
    if (!skill) {
        std::unique_ptr<Container> scope = _container.CreateChild();
        scope->BindInstance<IUnit>(_unit);
        Owned<IPassiveSkill> made = skillModel->CreateSkill(*scope);
        skill = _skills.emplace_back(made.get());
        // The scope is kept with its skill and, being declared first in Built, is destroyed after
        // it.
        _built.emplace_back(std::move(scope), std::move(made));
    }
    // Must come before Activate, which does nothing on a disabled skill.
    skill->SetIsEnable(true);
    if (_initialized) {
        skill->Activate();
    }
}

void PassiveSkillsManager::AddOwned(std::unique_ptr<PassiveSkillModel> skillModel) {
    // The skill keeps a reference to its model, so the model is stored first. Growth of the vector
    // moves the pointers, not the models.
    Add(_ownedModels.emplace_back(std::move(skillModel)).get());
}

void PassiveSkillsManager::Remove(const PassiveSkillModel* skillModel) {
    if (const Handle<IPassiveSkill> skill = skillModel != nullptr ? Find(*skillModel) : nullptr) {
        skill->Deactivate();
        skill->SetIsEnable(false);
    }
}

void PassiveSkillsManager::Refresh() {
    for (const Handle<IPassiveSkill>& skill : Skills()) {
        skill->Activate();
    }
}

void PassiveSkillsManager::Tick(float step) {
    // By index: this runs in every physics step, and a skill that ends may add others.
    for (std::size_t index = 0; index < _skills.size(); ++index) {
        _skills[index]->Tick(step);
    }
    // A skill whose time ran out is disabled as well, so a later Refresh does not revive it, while
    // Add does.
    for (const Handle<IPassiveSkill>& skill : _skills) {
        if (!skill->IsActive()) {
            skill->SetIsEnable(false);
        }
    }
}

void PassiveSkillsManager::HandleEvent(UnitEvent eventType) {
    for (const Handle<IPassiveSkill>& skill : Skills()) {
        skill->HandleEvent(eventType);
    }
}

Handle<IPassiveSkill> PassiveSkillsManager::Find(const PassiveSkillModel& model) const {
    const auto found = std::ranges::find_if(_skills, [&](const Handle<IPassiveSkill>& skill) {
        return skill->Key() == model.SkillName();
    });
    return found != _skills.end() ? *found : nullptr;
}

} // namespace korvath
