/*
 * Takes a hit's damage from the unit's health, reports it, and decides whether the chain of
 * handlers goes on. The player's team and all others follow separate paths, but both apply Dying
 * once no health is left, then ask the hit's reactions whether they see to the death, and only
 * then deal with it here. True lets the next handler run, because the unit lives or a reaction has
 * taken over; false ends the chain.
 */
#include "combat/contracts/combat_signals.h"
#include "combat/damage/damage_handler.h"
#include "combat/messages/combat_messages.h"
#include "combat/reactions/knockdown_reactions.h"
#include "engine/reflection/describe.h"
#include "presentation/effects/impact_effects_settings.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "units/health/death_handler.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

/// Takes the health, and ends the chain with a death unless the hit's own reactions see to that.
class SubtractHealthHandler final : public ConditionalDamageHandler {
public:
    SubtractHealthHandler(IUnit& unit, ICombatMessagesReceiver& messages,
                          IComboMeterReporter& comboMeter, IConfigProviderService& configs,
                          ICombatants& combatants)
        : ConditionalDamageHandler(unit, "Subtract health"), _messages(messages),
          _comboMeter(comboMeter), _impactSettings(configs.Require<ImpactEffectsSettings>()),
          _combatants(combatants) {}

private:
    bool CanStartNextHandler(DamageObject& damage, DamageHandlerArguments&) override {
        return _unit.Team() == UnitType::Player ? HurtHero(damage) : HurtEnemy(damage);
    }

    bool HurtHero(const DamageObject& damage) {
        _comboMeter.PlayerDamaged();
        // The player's damage is truncated, so 7.9 takes 7. Subtract runs first, as its result is
        // the argument, so the message shows the health that was really lost.
        ShowDamage(damage, Subtract(damage, TruncateToInt(damage.data.damage)));
        if (HasHealth()) {
            return true;
        }
        _unit.Attributes().TryApply(attr::Dying);
        if (ReactionsValidateDeath(damage)) {
            return true;
        }
        _unit.DeathHandler().RequestDeath(false);
        return false;
    }

    // Serves every team but the player's. Damage is rounded half to even: 2.5 takes 2 and 3.5
    // takes 4. The message and the attack power use this amount, not the loss that Subtract
    // returns.
    bool HurtEnemy(const DamageObject& damage) {
        const int amount = RoundHalfEvenToInt(damage.data.damage);
        // Read before the subtraction, to tell a killing hit from one on a unit that had no health
        // left. The latter earns no combo or attack power, but still goes through the death steps
        // below.
        const bool hadHealth = HasHealth();
        if (hadHealth) {
            _comboMeter.EnemyHit();
            Subtract(damage, amount);
            GrantAttackPower(damage, amount);
            ShowDamage(damage, amount);
        }
        if (HasHealth()) {
            return true;
        }
        ICombatManager& combat = _unit.CombatManager();
        // Skills are cleared even if a reaction then takes over the death.
        combat.ActiveSkills().Clear();
        combat.PassiveSkills().Clear();
        _unit.Attributes().TryApply(attr::Dying);
        if (ReactionsValidateDeath(damage)) {
            return true;
        }
        // The block above has already shown the amount if there was health to take, so each hit is
        // shown at most once.
        if (!hadHealth) {
            ShowDamage(damage, amount);
        }
        // These hits request no death here; the running reactions are interrupted and a knockdown
        // is started instead.
        if (damage.data.Has(damage_attr::KnockDown) ||
            damage.data.Has(damage_attr::ComboFinished)) {
            combat.ReactionManager().InterruptAll();
            combat.StartReactions({std::make_shared<KnockdownReactionData>()});
        } else {
            _unit.DeathHandler().RequestDeath(false);
        }
        // With the setting off, slow motion plays only when one active enemy or none is listed.
        if (_impactSettings.slowMotionOnEachKill || _combatants.ActiveEnemies().size() <= 1) {
            _unit.Animator().SlowMotion(_impactSettings.enemyDeadSlowMotionSettings);
        }
        return false;
    }

    bool HasHealth() const { return _unit.Health().CurrentHp() > 0.0f; }

    // Both signals carry the loss that the health system reports, and fire even when it is zero.
    // The second also tells who caused it and with which attributes.
    int Subtract(const DamageObject& damage, int amount) {
        const int lost = _unit.Health().Subtract(amount);
        _unit.Events().Fire(SubtractHealthSignal{lost});
        _unit.Events().Fire(SubtractUnitHealthSignal{_unit, damage.TemporaryData.Inflictor, lost,
                                                     damage.data.Attributes});
        return lost;
    }

    void ShowDamage(const DamageObject& damage, int amount) {
        if (const Handle<IUnit> inflictor = damage.TemporaryData.Inflictor;
            inflictor && amount > 0) {
            // The hurt unit is passed twice: as the one it happened to, and as the one whose state
            // helps to decide the message type.
            _messages.BuildMessage(*inflictor, _unit, damage.data.Attributes, _unit, amount);
        }
    }

    static void GrantAttackPower(const DamageObject& damage, int amount) {
        const Handle<IUnit> inflictor = damage.TemporaryData.Inflictor;
        if (!inflictor || damage.data.Has(damage_attr::NoFocus)) {
            return;
        }
        // The two bonuses add up rather than multiply. With scalers of 0.2 and 0.3, a
        // combo-finishing hit of 50 gives 50 / 10 * 1.5 = 7.5, and an ordinary one 6.
        float scale =
            1.0f + inflictor->Stats().GetStat(StatsUtility::ATTACK_POWER_HEALTH_BONUS_SCALER);
        if (damage.data.Has(damage_attr::ComboFinished)) {
            scale += inflictor->Stats().GetStat(StatsUtility::ATTACK_POWER_COMBO_BONUS_SCALER);
        }
        if (const float power = static_cast<float>(amount) / 10.0f * scale; power > 0.0f) {
            inflictor->State().ReceiveAttackPower(power);
        }
    }

    // Looks up each reaction type of the hit in this unit's own manager; one with a death
    // validator is enough. A hit without reactions gives false, so the death is dealt with by the
    // caller.
    bool ReactionsValidateDeath(const DamageObject& damage) const {
        return std::ranges::any_of(damage.reactions.Reactions, [this](const auto& data) {
            return _unit.CombatManager()
                .ReactionManager()
                .GetReaction(data->ReactionType())
                .HasDeathValidator();
        });
    }

    ICombatMessagesReceiver& _messages;
    IComboMeterReporter& _comboMeter;
    const ImpactEffectsSettings& _impactSettings;
    ICombatants& _combatants;
};

} // namespace

KORVATH_DAMAGE_HANDLER(SubtractHealthHandler)

} // namespace korvath
