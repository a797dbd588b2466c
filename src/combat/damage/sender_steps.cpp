/*
 * Holds the steps that an attack passes through on the sending unit's side. They share one
 * argument object: steps that scale the damage, add attributes or apply rules change its
 * SentDamage in place, so what a step sees depends on those that ran before it. HitDamageSender
 * hands the result to the targets in Handlers, and changes made after it no longer reach that hit.
 * The order of the chain is not decided here; CreateSender only turns a name into a step.
 */
#include "combat/damage/sender_steps.h"

#include "combat/damage/damage_view_utility.h"
#include "combat/messages/combat_messages.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/injection/container.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

/// `chance` is in percent, and succeeds one time in a hundred more often than it says.
bool Roll(float chance) {
    // Rolls are whole numbers from 0, so a chance of 5 passes on 0 to 5. Without the test against
    // zero, a chance of 0 would still pass on a roll of 0.
    const int roll = Random::Shared().Range(0, 100);
    return chance > 0.0f && chance >= static_cast<float>(roll);
}

/// A step that does nothing, for a place in the chain that needs no work.
class IdleDamageSender : public LinearDamageSender {
public:
    using LinearDamageSender::LinearDamageSender;

private:
    void ExecuteReceiveDamageStep(DamageSenderArguments&) override {}
};

// A type of its own, although it does nothing, because CreateSender finds steps by class name.
struct LogDamageSender final : IdleDamageSender {
    using IdleDamageSender::IdleDamageSender;
};

/// Attack power is granted by the receiver, which knows whether the hit counted.
struct AttackPowerDamageSender final : IdleDamageSender {
    using IdleDamageSender::IdleDamageSender;
};

struct CalculationsDamageSender final : LinearDamageSender {
    using LinearDamageSender::LinearDamageSender;

    void ExecuteReceiveDamageStep(DamageSenderArguments& args) override {
        // A stat of zero counts as no multiplier: damage of 20 stays 20 at 0 and becomes 30 at
        // 1.5.
        const float multiplier = _unit.Stats().GetStat(StatsUtility::BASE_DAMAGE_MULTIPLIER);
        args.SentDamage.data.damage *= multiplier == 0.0f ? 1.0f : multiplier;
    }
};

struct CritDamageSender final : LinearDamageSender {
    using LinearDamageSender::LinearDamageSender;

    void ExecuteReceiveDamageStep(DamageSenderArguments& args) override {
        if (Roll(_unit.Stats().GetStat(StatsUtility::CRIT_CHANCE))) {
            // CRIT_VALUE is the bonus on top of the full damage: 0.5 turns 40 into 60.
            args.SentDamage.data.damage *= 1.0f + _unit.Stats().GetStat(StatsUtility::CRIT_VALUE);
        }
    }
};

// Looks its config up once, at construction, and keeps a reference, so the config must outlive the
// step.
template <class Config>
struct ConfiguredDamageSender : LinearDamageSender {
    ConfiguredDamageSender(IUnit& unit, IConfigProviderService& configs)
        : LinearDamageSender(unit), config(configs.Require<Config>()) {}

    const Config& config;
};

struct FocusMultiplierDamageSender final : ConfiguredDamageSender<FocusMultiplicationConfig> {
    using ConfiguredDamageSender::ConfiguredDamageSender;

    void ExecuteReceiveDamageStep(DamageSenderArguments& args) override {
        // The config's result replaces the damage; it is not multiplied in here.
        args.SentDamage.data.damage = config.GetOutputDamage(args.SentDamage, _unit);
    }
};

struct DamageAttributeModificatorSender final : ConfiguredDamageSender<UnitDamageSendersConfig> {
    using ConfiguredDamageSender::ConfiguredDamageSender;

    void ExecuteReceiveDamageStep(DamageSenderArguments& args) override {
        DamageData& data = args.SentDamage.data;
        // Has is asked again for each rule, so two rules that name the same attribute add it once.
        // The additions stay in SentDamage, where the rules of DamageModificatorSender can match
        // them if that step comes later.
        for (const UnitToDamageAttributeConfig& rule : config.AttributeConfigs) {
            if (rule.Condition.IsPassed(_unit) && !data.Has(rule.DamageAttribute)) {
                data.Attributes.push_back(rule.DamageAttribute);
            }
        }
    }
};

struct DamageModificatorSender final : ConfiguredDamageSender<UnitDamageSendersConfig> {
    using ConfiguredDamageSender::ConfiguredDamageSender;

    void ExecuteReceiveDamageStep(DamageSenderArguments& args) override {
        // A rule needs both its conditions. The attributes are read afresh for each rule, so a
        // change made by one rule's modificators counts for the rules after it, but the
        // modificators within a rule run without another test.
        for (const ModificationConfig& rule : config.ModificationConfigs) {
            if (rule.Condition.IsPassed(_unit) &&
                rule.DamageAttribute.IsPassed(args.SentDamage.data.Attributes)) {
                for (const auto& modificator : rule.Modificators) {
                    modificator->TryModify(_unit, args.SentDamage);
                }
            }
        }
    }
};

struct ReportingDamageSender : LinearDamageSender {
    ReportingDamageSender(IUnit& unit, ICombatMessagesReceiver& messages)
        : LinearDamageSender(unit), messages(messages) {}

    ICombatMessagesReceiver& messages;
};

struct VampirismDamageSender final : ReportingDamageSender {
    using ReportingDamageSender::ReportingDamageSender;

    void ExecuteReceiveDamageStep(DamageSenderArguments& args) override {
        // The empty list is tested first, so an attack that reached nobody neither rolls nor
        // heals.
        if (args.Handlers.empty() || !Roll(_unit.Stats().GetStat(StatsUtility::VAMPIRISM_CHANCE))) {
            return;
        }
        // A share of the damage as it stands at this point in the chain, taken once per attack
        // however many targets there are. With a value of 0.25 and damage of 30, 7.5 goes to the
        // health and the message shows 7.
        const float heal =
            _unit.Stats().GetStat(StatsUtility::VAMPIRISM_VALUE) * args.SentDamage.data.damage;
        _unit.Health().Receive(heal, RestoreHealthMethod::Vampirism);
        messages.BuildMessage(_unit, _unit, CombatMessageType::Vampirism, TruncateToInt(heal));
    }
};

struct StoreLastTargetDamageSender final : LinearDamageSender {
    using LinearDamageSender::LinearDamageSender;

    void ExecuteReceiveDamageStep(DamageSenderArguments& args) override {
        // Runs for a miss as well, so an attack without targets replaces the one recorded before.
        _unit.Stats().LastAttack = {args.Handlers};
    }
};

struct AnimatorDamageSender final : LinearDamageSender {
    using LinearDamageSender::LinearDamageSender;

    void ExecuteReceiveDamageStep(DamageSenderArguments&) override {
        _unit.Animator().HandleAction("sendDamage");
    }
};

struct DebugDamageSender final : LinearDamageSender {
    using LinearDamageSender::LinearDamageSender;

    void ExecuteReceiveDamageStep(DamageSenderArguments& args) override {
        // The view is optional; a unit without one skips this step.
        if (const auto view = _unit.Transform().Get<DamageViewUtility>()) {
            view->SetAttack(args.SentDamage);
        }
    }
};

struct HitDamageSender final : ReportingDamageSender {
    using ReportingDamageSender::ReportingDamageSender;

    void ExecuteReceiveDamageStep(DamageSenderArguments& args) override {
        // With no target to name, the miss is reported on the sender itself.
        if (args.Handlers.empty()) {
            messages.BuildMessage(_unit, _unit, CombatMessageType::Miss, 0);
        }
        for (const Handle<IUnit>& target : args.Handlers) {
            // A target may have gone since the list was made. A list that holds only such handles
            // hits nobody, yet is not reported as a miss.
            if (target) {
                target->CombatManager().TakeHit(args.SentDamage);
            }
        }
    }
};

using SenderMaker = std::unique_ptr<IDamageSender> (*)(Container&);

// Maps each class name to a function that builds that class from the container. Renaming a class
// therefore changes the name that callers of CreateSender must pass. The transparent std::less<>
// lets the map be searched by string_view.
template <class... Senders>
std::map<std::string, SenderMaker, std::less<>> MakersOf() {
    return {{ReadableName(typeid(Senders)), [](Container& scope) -> std::unique_ptr<IDamageSender> {
                 return scope.Create<Senders>();
             }}...};
}

} // namespace

std::unique_ptr<IDamageSender> CreateFirstSender(IUnit& unit) {
    return std::make_unique<LogDamageSender>(unit);
}

std::unique_ptr<IDamageSender> CreateSender(Container& scope, std::string_view name) {
    // Built on the first call and kept. A new step can be created by name only once it is listed
    // here.
    static const auto makers =
        MakersOf<LogDamageSender, CalculationsDamageSender, CritDamageSender,
                 FocusMultiplierDamageSender, DamageAttributeModificatorSender,
                 DamageModificatorSender, VampirismDamageSender, StoreLastTargetDamageSender,
                 AnimatorDamageSender, DebugDamageSender, AttackPowerDamageSender,
                 HitDamageSender>();
    // Keeps what follows the last dot, so "a.b.CritDamageSender" finds CritDamageSender. Without a
    // dot, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
    const auto maker = makers.find(name.substr(name.rfind('.') + 1));
    return maker != makers.end() ? maker->second(scope) : nullptr;
}

} // namespace korvath
