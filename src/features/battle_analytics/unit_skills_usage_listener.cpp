/*
 * Follows the skills of one player unit at a time and sends their uses to analytics. A spawn picks
 * the unit, WatchSkills subscribes to its skills, and each skill's subscription carries a
 * SkillActionState of its own with the key and the start time.
 */
#include "features/battle_analytics/unit_skills_usage_listener.h"

#include "metagame/configuration/game_features_configuration.h"
#include "services/analytics/analytics.h"
#include "services/platform/logger.h"
#include "services/timing/running_time_logger.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/factory/unit_factory.h"

namespace korvath {
namespace {

/// Listens to one skill's status, and times its uses.
struct SkillActionState {
    std::string key;
    ILogger* logger = nullptr;
    int startMs = 0;

    void operator()(SkillStatus status) {
        logger->Log(ToString(status));
        const int now = RunningTimeLogger::RealtimeSinceStartupMs();
        if (status == SkillStatus::Running) {
            // Only remembered here, and sent with a later status that is neither Running nor
            // Inactive: running at 2000, then such a status at 3500, gives a duration of 1500.
            startMs = now;
        } else if (status != SkillStatus::Inactive) {
            Analytics::SendAppAnalyticsAttributionEvent(
                "SkillUsed", {{"Name", key},
                              {"Duration", static_cast<float>(now - startMs)},
                              {"Status", std::string(ToString(status))}});
        }
    }
};

} // namespace

void UnitSkillsUsageListener::Initialize() {
    _spawns = _unitFactory.OnSpawnUnit().Subscribe([this](IUnit& unit) { SpawnUnit(unit); });
}

void UnitSkillsUsageListener::Dispose() {
    _spawns.Reset();
    _unitEvents.Clear();
    _states.clear();
}

void UnitSkillsUsageListener::SpawnUnit(IUnit& unit) {
    if (unit.Team() == UnitType::Player && _gameFeatures.CollectPlayerSkillsAnalytic()) {
        _unit = unit;
        WatchSkills();
    }
}

// Runs for a new unit and again at each completed build, so it first drops the old subscriptions;
// otherwise every rebuild would add another set of handlers.
void UnitSkillsUsageListener::WatchSkills() {
    _unitEvents.Clear();
    _states.clear();
    const ICombatManager& combat = _unit->CombatManager();
    // Subscribed before the check below, so a unit that is not built yet is looked at again once
    // it is.
    _unitEvents += combat.OnBuildComplete().Subscribe([this] { WatchSkills(); });
    if (!combat.IsBuilt()) {
        return;
    }
    for (const Handle<IActiveSkill>& skill : combat.ActiveSkills().AllSkills()) {
        CreateSkillState(*skill);
    }
    _unitEvents += combat.ActiveSkills().OnAddSkill().Subscribe(
        [this](IActiveSkill& skill) { CreateSkillState(skill); });
    _unitEvents += combat.ActiveSkills().OnRemoveSkill().Subscribe(
        [this](IActiveSkill& skill) { DestroySkillState(skill); });
}

void UnitSkillsUsageListener::CreateSkillState(IActiveSkill& skill) {
    // One subscription per id: a second one for the same skill would send its uses twice.
    if (!_states.contains(skill.Id())) {
        _logger.Log("Add state");
        _states[skill.Id()] =
            skill.OnSetStatus().Subscribe(SkillActionState{skill.Key(), &_logger});
    }
}

void UnitSkillsUsageListener::DestroySkillState(IActiveSkill& skill) {
    if (_states.erase(skill.Id()) > 0) {
        _logger.Log("remove state");
    }
}

} // namespace korvath
