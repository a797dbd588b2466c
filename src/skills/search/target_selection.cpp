/*
 * Keeps the outline on the unit that the hero would aim at now. While the component is enabled, a
 * coroutine chooses a target, passes it to the shared selector and waits for the tick to pass; the
 * selector touches outlines only when the choice differs from the last one. OnEnable builds the
 * searchers that the loop reads, so Construct must have stored the ranking config before it.
 */
#include "skills/search/target_selection.h"

#include "engine/reflection/describe.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

void TargetSelector::SetTarget(Handle<IUnit> target) {
    if (target == _target) {
        return;
    }
    if (_target) {
        _target->Animator().SetOutline(false);
    }
    _target = target;
    if (_target) {
        _target->Animator().SetOutline(true);
    }
}

void SelectTargetComponent::Construct(ITargetSelector& targetSelector,
                                      IConfigProviderService& configProviderService) {
    _targetSelector = &targetSelector;
    _targetsConfig = &configProviderService.Require<TargetsSearchConfig>();
}

void SelectTargetComponent::OnEnable() {
    _cachedSearchers.clear();
    for (const SelectTargetConditionsConfig& entry : Config.Conditions) {
        for (const AssetRef<SearchUnitConfig>& search : entry.SearchConfigs) {
            // The searcher keeps a reference to the search config, so the asset must stay loaded
            // as long as this list does.
            _cachedSearchers.push_back(
                {entry.UnitCondition, UnitSearcher(Unit(), *search, *_targetsConfig)});
        }
    }
    _checkLoop.Start(SelectionLoop());
}

void SelectTargetComponent::OnDisable() {
    // The loop stops first; otherwise it could set a target again after the reset.
    _checkLoop.Stop();
    _targetSelector->Reset();
}

Routine SelectTargetComponent::SelectionLoop() {
    while (true) {
        _targetSelector->SetTarget(ChooseTarget());
        co_await Seconds(Config.TickRate);
    }
}

Handle<IUnit> SelectTargetComponent::ChooseTarget() const {
    // A running skill decides alone: if it has no target, nothing is outlined and the searches are
    // not tried.
    if (const Handle<IActiveSkill> skill = Unit().CombatManager().ActiveSkills().ActiveSkill()) {
        return skill->Target() ? skill->Target()->TargetUnit() : nullptr;
    }
    for (const Search& search : _cachedSearchers) {
        if (search.condition.IsPassed(Unit())) {
            // A condition that passes but finds nobody falls through to the next search.
            if (const Handle<IUnit> found = search.searcher.GetBestUnit()) {
                return found;
            }
        }
    }
    return {};
}

KORVATH_DESCRIBE(SelectTargetConditionsConfig) {
    type.Field("UnitCondition", &Self::UnitCondition).Field("SearchConfigs", &Self::SearchConfigs);
}

KORVATH_DESCRIBE(SelectTargetConfig) {
    type.Field("TickRate", &Self::TickRate).Field("Conditions", &Self::Conditions);
}

KORVATH_DESCRIBE(SelectTargetComponent) {
    type.Field("Config", &Self::Config).Inject(&Self::Construct);
}

} // namespace korvath
