/*
 * Carries a unit from dying to dead, and the hero back again. A request for death may be put off
 * while a reaction that judges death by itself is active or queued, or until the killing skill
 * ends. Death itself then announces the event, stops what the unit is doing and hands over to the
 * enemy's or the player's own ending. The Dying and Dead attributes guard these steps, so a
 * request must come after Dying is set, and Revive works only on a dead unit.
 */
#include "units/health/death_handler.h"

#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_brain.h"
#include "units/contracts/unit_movement.h"
#include "units/contracts/unit_presentation.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"
#include "units/unit_events.h"
#include "units/unit_utils.h"
#include "utility/routines/coroutine_extention.h"

#include <algorithm>

namespace korvath {
namespace {

constexpr float CorpseSeconds = 2.0f;
constexpr float VanishSeconds = 1.0f;
constexpr float ReviveProtectionSeconds = 2.0f;

// False for an empty list, so a unit with no reactions is not held back.
bool AnyValidatesDeath(const std::vector<Handle<IUnitReaction>>& reactions) {
    return std::ranges::any_of(
        reactions, [](Handle<IUnitReaction> each) { return each->HasDeathValidator(); });
}

} // namespace

void UnitDeathListener::WaitFor(Handle<IActiveSkill> killingSkill) {
    // With no skill, or one that has already ended, there is no status change to wait for, so
    // death follows at once.
    if (!killingSkill || killingSkill->Status() != SkillStatus::Running) {
        RequestDeath();
        return;
    }
    _subscription = killingSkill->OnSetStatus().Subscribe([this](SkillStatus status) {
        // An interrupted skill ends the wait just as a completed one does; other statuses leave it
        // in place.
        if (status == SkillStatus::Failed || status == SkillStatus::Success) {
            RequestDeath();
        }
    });
}

void UnitDeathListener::RequestDeath() {
    Clear();
    if (_unit) {
        // Forgets the killing skill before death, so that a repeated request for the same hit
        // finds nothing to wait for.
        _unit->Stats().LastHit.damage.TemporaryData.Skill = {};
        _unit->DeathHandler().Death();
    }
}

void AbstractDeathHandler::RequestDeath(bool waitForSkillComplete) {
    if (!_unit->Has(attr::Dying)) {
        return;
    }
    StopDeathRequest();
    IUnitReactionManager& reactions = _unit->CombatManager().ReactionManager();
    // Queued reactions count as well as active ones: a fall still to be played can hold death
    // back. The earlier request has been stopped by now, so a new one is needed for death to
    // follow.
    if (AnyValidatesDeath(reactions.ActiveReactions()) ||
        AnyValidatesDeath(reactions.StoredSequence())) {
        return;
    }
    if (waitForSkillComplete) {
        _deathListener.WaitFor(_unit->Stats().LastHit.damage.TemporaryData.Skill);
    } else {
        Death();
    }
}

void AbstractDeathHandler::Death() {
    IUnit& unit = *_unit;
    // Lets the steps below run once for each death, however many requests arrive.
    if (!unit.Has(attr::Dying) || unit.Has(attr::Dead) || _isAnnouncingDeath) {
        return;
    }
    // A listener that interrupts the unit's skill asks for this same death again.
    _isAnnouncingDeath = true;
    _onDead.Invoke();
    _isAnnouncingDeath = false;
    // A listener of the event above may have called RequestDeath and begun a new wait, which has
    // no purpose now.
    StopDeathRequest();
    // A unit that already lies on the ground does not play a death animation.
    if (!unit.Has(attr::Laying)) {
        unit.Animator().Death(true, unit.Stats().LastHit.deathId);
    }
    // Set before the interrupts, so that a call to Death which they bring about returns at the
    // check above.
    unit.Attributes().Apply(attr::Dead);
    unit.CombatManager().ActiveSkills().InterruptAll();
    unit.CombatManager().ReactionManager().InterruptAll();
    unit.Movement().StopMove();
    unit.Body().SetVelocity({});
    UnitUtils::UseTransparentLayer(unit.Body());
    unit.Events().Fire(UnitDeathSignal{_unit});
    OnDeathComplete();
}

void AbstractDeathHandler::Flicker(float delay, float duration, std::function<void()> onEnd) {
    _flickRoutine.Start(CoroutineExtention::FlickerCoroutine(_unit->Animator().ActiveRenderers(),
                                                             delay, duration, std::move(onEnd)));
}

void EnemyDeathHandler::OnDeathComplete() {
    if (const auto brain = _unit->Transform().Get<IUnitBrain>()) {
        brain->SetAiEnabled(false);
    }
    // The flicker is given a delay of 2 seconds and a duration of 1. The handle is captured and
    // tested at the end because the unit may be gone by then.
    Flicker(CorpseSeconds, VanishSeconds, [unit = _unit] {
        if (unit) {
            unit->Transform().SetActive(false);
        }
    });
}

void PlayerDeathHandler::OnDeathComplete() {
    _feedback.PlaySound(_unit->DeathSound(), _unit->Position());
}

void PlayerDeathHandler::Revive() {
    IUnit& unit = *_unit;
    if (!unit.Has(attr::Dead)) {
        return;
    }
    UnitUtils::RestoreLayer(unit);
    unit.SetIsActive(true);
    unit.Health().Receive(unit.Health().MaxHp());
    unit.Attributes().Reset();
    unit.CombatManager().PassiveSkills().Refresh();
    UnitUtils::MadeInvulnerable(unit);
    // Protection is lifted by the flicker's end callback, so the blinking and the 2 seconds of
    // invulnerability share one duration.
    Flicker(0.0f, ReviveProtectionSeconds, [unit = _unit] {
        if (unit) {
            UnitUtils::MadeNonInvulnerable(*unit);
        }
    });
    unit.Animator().Death(false, 0);
    // Raised last, after the unit has been made active, healed and protected.
    _onRevive.Invoke();
}

} // namespace korvath
