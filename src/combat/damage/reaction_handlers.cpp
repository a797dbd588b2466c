/*
 * Announces a received hit and chooses the unit's reaction to it. Most of these handlers turn on
 * InterruptAttack, which must be set earlier in the chain and which a counter reaction clears
 * again. Knock-down and the hit's own reaction sequence each end the chain once started, so that a
 * later handler cannot replace them. The configured order therefore decides which reaction wins.
 */
#include "combat/counter_reactions/counter_reactions.h"
#include "combat/damage/damage_handler.h"
#include "combat/reactions/hit_reactions.h"
#include "combat/reactions/knockdown_reactions.h"
#include "engine/reflection/describe.h"
#include "units/contracts/combat_manager.h"
#include "units/unit_events.h"

namespace korvath {
namespace {

// The handlers that announce a hit and choose the unit's reaction to it.

void ReplaceReactions(IUnit& unit, const ReactionSequence& sequence) {
    // Running reactions are cleared first; in the opposite order, InterruptAll would also reach
    // the ones just started.
    unit.CombatManager().ReactionManager().InterruptAll();
    unit.CombatManager().StartReactions(sequence);
}

struct FireDamageEventHandler final : LinearDamageHandler {
    explicit FireDamageEventHandler(IUnit& unit)
        : LinearDamageHandler(unit, "Send take damage event to observer") {}

    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments& args) override {
        // The signal carries the flag as it stands here: behind a CounterAttackHandler that has
        // just started a counter it says false, ahead of it true.
        _unit.Events().Fire(TakeDamageSignal{damage, args.InterruptAttack});
    }
};

struct CounterAttackHandler final : LinearDamageHandler {
    // The handler keeps its own list of rules, filled once when it is built.
    CounterAttackHandler(IUnit& unit, const ICounterReactionsConfigurations& configurations)
        : LinearDamageHandler(unit, "Counter Reactions handler"),
          rules(configurations.CounterReactions()) {}

    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments& args) override {
        if (!args.InterruptAttack || _unit.IsDyingOrDead()) {
            return;
        }
        // The first rule that can run wins, so their order is their priority: if the second and
        // fourth both fit, the second runs.
        const auto rule = std::ranges::find_if(rules, [&](const CounterReactionConfig& each) {
            return each.CanRun(_unit, damage.data.Attributes);
        });
        if (rule != rules.end()) {
            // Clearing the flag protects the counter: handlers behind this one that test it will
            // not start a hit reaction or a knock-down over it.
            args.InterruptAttack = false;
            _unit.CombatManager().ReactionManager().InterruptAll();
            _unit.CombatManager().CounterReactions().Run(*rule);
            _unit.Events().Fire(StartCounterReactionSignal{rule->counterReaction});
        }
    }

    std::vector<CounterReactionConfig> rules;
};

// Ends the chain for hits that do not interrupt. ReactionsQueueStartHandler does not test the flag
// itself, so it depends on this gate standing before it.
struct LaunchNextWhenInterruptHandler final : ConditionalDamageHandler {
    explicit LaunchNextWhenInterruptHandler(IUnit& unit)
        : ConditionalDamageHandler(unit, "Is available use reactions") {}

    bool CanStartNextHandler(DamageObject&, DamageHandlerArguments& args) override {
        return args.InterruptAttack;
    }
};

struct InterruptReactionsHandler final : LinearDamageHandler {
    explicit InterruptReactionsHandler(IUnit& unit)
        : LinearDamageHandler(unit, "Try interrupt reactions") {}

    void ExecuteHandler(DamageObject&, DamageHandlerArguments& args) override {
        // A dying or dead unit keeps the reactions it has, even when the hit interrupts.
        if (args.InterruptAttack && !_unit.IsDyingOrDead()) {
            for (const Handle<IUnitReaction>& reaction :
                 _unit.CombatManager().ReactionManager().ActiveReactions()) {
                reaction->Interrupt();
            }
        }
    }
};

struct KnockDownReactionStartHandler final : ConditionalDamageHandler {
    explicit KnockDownReactionStartHandler(IUnit& unit)
        : ConditionalDamageHandler(unit, "Knockdown start attempt") {}

    bool CanStartNextHandler(DamageObject& damage, DamageHandlerArguments& args) override {
        // Both conditions are needed: a knock-down attack that does not interrupt passes on like
        // any other hit.
        const bool knocksDown = args.InterruptAttack && damage.data.Has(damage_attr::KnockDown);
        if (knocksDown) {
            ReplaceReactions(_unit, {std::make_shared<KnockdownReactionData>()});
        }
        return !knocksDown;
    }
};

struct ReactionsQueueStartHandler final : ConditionalDamageHandler {
    explicit ReactionsQueueStartHandler(IUnit& unit)
        : ConditionalDamageHandler(unit, "Reactions queue") {}

    // Starts the reactions that the hit brings with it and stops there. An empty list changes
    // nothing and lets the hit go on to the handlers behind.
    bool CanStartNextHandler(DamageObject& damage, DamageHandlerArguments&) override {
        const ReactionSequence& sequence = damage.reactions.Reactions;
        if (!sequence.empty()) {
            ReplaceReactions(_unit, sequence);
        }
        return sequence.empty();
    }
};

struct HitReactionStartHandler final : LinearDamageHandler {
    explicit HitReactionStartHandler(IUnit& unit)
        : LinearDamageHandler(unit, "Hit or Stun effect") {}

    // The general answer to an interrupting hit, built from the damage as the earlier handlers
    // left it. It replaces whatever is running, so it belongs behind the knock-down and sequence
    // handlers, which stop the chain when they have acted.
    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments& args) override {
        if (args.InterruptAttack) {
            ReplaceReactions(_unit, {std::make_shared<HitReactionData>(damage)});
        }
    }
};

} // namespace

KORVATH_DAMAGE_HANDLER(FireDamageEventHandler)
KORVATH_DAMAGE_HANDLER(CounterAttackHandler)
KORVATH_DAMAGE_HANDLER(LaunchNextWhenInterruptHandler)
KORVATH_DAMAGE_HANDLER(InterruptReactionsHandler)
KORVATH_DAMAGE_HANDLER(KnockDownReactionStartHandler)
KORVATH_DAMAGE_HANDLER(ReactionsQueueStartHandler)
KORVATH_DAMAGE_HANDLER(HitReactionStartHandler)

} // namespace korvath
