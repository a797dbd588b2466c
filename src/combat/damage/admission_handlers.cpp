/*
 * Filters and reshapes a hit on its way to a unit, before health is taken. Conditional handlers
 * answer whether the next one may start, and linear ones change the damage, the unit or the shared
 * arguments. InterruptAttack in those arguments ties three of them together: InterruptHandler sets
 * it, InterruptModificatorHandler may override it and SetDirectionHandler reads it, so they need
 * to run in that order. Handlers with settings are created by a builder, which passes itself as
 * the settings.
 */
#include "combat/damage/attack_modificators.h"
#include "combat/damage/damage_handler.h"
#include "combat/messages/combat_messages.h"
#include "combat/reactions/knockdown_reactions.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/factory/unit_settings.h"
#include "units/stats/unit_stats.h"

namespace korvath {
namespace {

// The handlers that decide whether a hit counts and how hard, before any health is taken. One with
// settings keeps its own copy of them.

struct CanTakeDamageHandler final : ConditionalDamageHandler {
    CanTakeDamageHandler(IUnit& unit, ICombatMessagesReceiver& messages)
        : ConditionalDamageHandler(unit, "Can take damage"), messages(messages) {}

    // A hit counts when it is hostile and the unit can take damage or the attack pierces that. A
    // hit without an inflictor is hostile, and IgnoreTeam makes one from the same team hostile.
    // Piercing does not help against the team test: an enemy striking an enemy without IgnoreTeam
    // is refused whatever its attributes.
    bool CanStartNextHandler(DamageObject& damage, DamageHandlerArguments&) override {
        const Handle<IUnit> inflictor = damage.TemporaryData.Inflictor;
        const bool isHostile = !inflictor || damage.data.Has(damage_attr::IgnoreTeam) ||
                               inflictor->Team() != _unit.Team();
        const PierceConditionRef& pierce = _unit.Settings().CanDamagePierce();
        if (isHostile && (_unit.Settings().CanTakeDamage().IsPassed(_unit) ||
                          (pierce && pierce.IsPassed(_unit, damage.data.Attributes)))) {
            // Sent for every hit let through here, before it is known whether later handlers stop
            // it.
            _unit.Animator().HandleAction("AttemptToTakeDamage");
            return true;
        }
        // The message needs someone who missed, so a refused hit without an inflictor ends
        // silently.
        if (inflictor) {
            messages.BuildMessage(*inflictor, _unit, CombatMessageType::Miss, 0);
        }
        return false;
    }

    ICombatMessagesReceiver& messages;
};

struct HitLyingUnitHandlerBuilder final : AbstractDamageHandlerBuilder {
    bool ProlongLyingDuration = false;

    std::unique_ptr<IDamageHandler> Build(Container& container) const override;
};

/// Ends an attack on lying targets that finds its target lying.
struct HitLyingUnitHandler final : ConditionalDamageHandler {
    HitLyingUnitHandler(IUnit& unit, const HitLyingUnitHandlerBuilder& settings)
        : ConditionalDamageHandler(unit, "Hit lying unit handler"), settings(settings) {}

    // Stops the hit only when the attack can strike lying targets and the unit is lying. In the
    // other cases, such as an attack without that attribute on a lying unit, it goes on to the
    // next handler.
    bool CanStartNextHandler(DamageObject& damage, DamageHandlerArguments&) override {
        if (!damage.data.Has(damage_attr::CanAttackLayingTargets) || !_unit.Has(attr::Laying)) {
            return true;
        }
        if (settings.ProlongLyingDuration) {
            // Interrupting has to come first; the other way round it would end the ground hit just
            // started.
            _unit.CombatManager().ReactionManager().InterruptAll();
            _unit.CombatManager().StartReactions({std::make_shared<GroundHitReactionData>()});
        }
        // The hit ends here whether or not the lying time was prolonged.
        return false;
    }

    HitLyingUnitHandlerBuilder settings;
};

std::unique_ptr<IDamageHandler> HitLyingUnitHandlerBuilder::Build(Container& container) const {
    return container.Create<HitLyingUnitHandler>(*this);
}

struct UnitAttributesModificationHandlerBuilder final : AbstractDamageHandlerBuilder {
    std::string name;
    std::vector<UnitAttribute> AddAttributes;
    std::vector<UnitAttribute> RemoveAttributes;

    std::unique_ptr<IDamageHandler> Build(Container& container) const override;
};

struct UnitAttributesModificationHandler final : LinearDamageHandler {
    UnitAttributesModificationHandler(IUnit& unit,
                                      const UnitAttributesModificationHandlerBuilder& settings)
        : LinearDamageHandler(unit,
                              settings.name.empty() ? "UnitAttributesModificator" : settings.name),
          settings(settings) {}

    // Does not look at the hit, so the attributes change for each one that gets this far. Removal
    // comes second: an attribute in both lists is applied and then removed.
    void ExecuteHandler(DamageObject&, DamageHandlerArguments&) override {
        for (const UnitAttribute attribute : settings.AddAttributes) {
            _unit.Attributes().TryApply(attribute);
        }
        for (const UnitAttribute attribute : settings.RemoveAttributes) {
            _unit.Attributes().TryRemove(attribute);
        }
    }

    UnitAttributesModificationHandlerBuilder settings;
};

std::unique_ptr<IDamageHandler>
UnitAttributesModificationHandlerBuilder::Build(Container& container) const {
    return container.Create<UnitAttributesModificationHandler>(*this);
}

// Inherits the launch condition used for counter reactions, so the settings themselves can be
// asked whether the handler applies to a hit.
struct AttackModificationHandlerBuilder final : AbstractDamageHandlerBuilder,
                                                CounterReactionLaunchCondition {
    std::string HandlerName;
    // Copying the settings copies only the pointers, so handlers built from one builder share
    // these objects. Modify is const, which keeps a modificator from carrying state from one hit
    // to the next in its plain fields.
    std::vector<std::shared_ptr<IAttackModificator>> Modificators;

    std::unique_ptr<IDamageHandler> Build(Container& container) const override;
};

/// Changes the attack for the handlers behind it.
struct AttackModificationHandler final : LinearDamageHandler {
    AttackModificationHandler(IUnit& unit, const AttackModificationHandlerBuilder& settings)
        : LinearDamageHandler(unit, settings.HandlerName.empty() ? "AttackModification"
                                                                 : settings.HandlerName),
          settings(settings) {}

    // The condition is tested once, before the first change, so a modificator that removes the
    // attribute it depends on does not stop those after it. They run in list order, each on the
    // result of the last: two that halve the damage turn 7 into 3 and then 1.
    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments&) override {
        if (settings.CanRun(_unit, damage.data.Attributes)) {
            for (const auto& modificator : settings.Modificators) {
                modificator->Modify(damage);
            }
        }
    }

    AttackModificationHandlerBuilder settings;
};

std::unique_ptr<IDamageHandler>
AttackModificationHandlerBuilder::Build(Container& container) const {
    return container.Create<AttackModificationHandler>(*this);
}

struct InterruptHandler final : LinearDamageHandler {
    explicit InterruptHandler(IUnit& unit) : LinearDamageHandler(unit, "Try interrupt skills") {}

    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments& args) override {
        // Overwrites the flag with the answer for this hit's priority. A unit with no running
        // skill gives true.
        args.InterruptAttack = _unit.CombatManager().CanInterrupt(damage.TemporaryData.Priority);
    }
};

struct InterruptModificatorHandlerBuilder final : AbstractDamageHandlerBuilder {
    UnitConditionRef Condition;
    bool newInterruptState = false;

    std::unique_ptr<IDamageHandler> Build(Container& container) const override;
};

// Forces the flag to a fixed value while the unit passes the condition, and otherwise leaves it.
// It has to run behind InterruptHandler, which would overwrite the value.
struct InterruptModificatorHandler final : LinearDamageHandler {
    InterruptModificatorHandler(IUnit& unit, const InterruptModificatorHandlerBuilder& settings)
        : LinearDamageHandler(unit, "InterruptModificatorHandler"), settings(settings) {}

    void ExecuteHandler(DamageObject&, DamageHandlerArguments& args) override {
        if (settings.Condition.IsPassed(_unit)) {
            args.InterruptAttack = settings.newInterruptState;
        }
    }

    InterruptModificatorHandlerBuilder settings;
};

std::unique_ptr<IDamageHandler>
InterruptModificatorHandlerBuilder::Build(Container& container) const {
    return container.Create<InterruptModificatorHandler>(*this);
}

struct SetDirectionHandler final : LinearDamageHandler {
    explicit SetDirectionHandler(IUnit& unit)
        : LinearDamageHandler(unit, "Set direction to attacker") {}

    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments& args) override {
        // A player whose running skill survives the hit keeps facing where the skill points. If
        // the hit interrupts, or no skill is active, the player turns as other units do.
        const bool keepsAim = _unit.Team() == UnitType::Player && !args.InterruptAttack &&
                              _unit.CombatManager().ActiveSkills().HasActive();
        const Handle<IUnit> inflictor = damage.TemporaryData.Inflictor;
        // The last two tests leave the facing alone when there is nobody to turn to or the unit
        // hurt itself, as its own position gives no direction.
        if (!keepsAim && !damage.data.Has(damage_attr::DisableFacing) && inflictor &&
            inflictor != &_unit) {
            _unit.Movement().LookAtTarget(inflictor->Position(), true);
        }
    }
};

struct StoreHitDataHandler final : LinearDamageHandler {
    explicit StoreHitDataHandler(IUnit& unit) : LinearDamageHandler(unit, "Store attack data") {}

    // Replaces the record of the previous hit. The damage is stored as the handlers before this
    // one left it, so moving this handler changes which modifications the record shows.
    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments&) override {
        _unit.Stats().LastHit = {true, damage, damage.effects.deathAnimationIndex,
                                 static_cast<float>(Time::Now())};
    }
};

} // namespace

// These four take no settings; the other handlers above are made through their builders, which are
// described below.
KORVATH_DAMAGE_HANDLER(CanTakeDamageHandler)
KORVATH_DAMAGE_HANDLER(InterruptHandler)
KORVATH_DAMAGE_HANDLER(SetDirectionHandler)
KORVATH_DAMAGE_HANDLER(StoreHitDataHandler)

KORVATH_DESCRIBE(HitLyingUnitHandlerBuilder) {
    type.Field("ProlongLyingDuration", &Self::ProlongLyingDuration);
}

KORVATH_DESCRIBE(UnitAttributesModificationHandlerBuilder) {
    type.Field("name", &Self::name)
        .Field("AddAttributes", &Self::AddAttributes)
        .Field("RemoveAttributes", &Self::RemoveAttributes);
}

KORVATH_DESCRIBE(AttackModificationHandlerBuilder) {
    type.Field("HandlerName", &Self::HandlerName).Field("Modificators", &Self::Modificators);
}

KORVATH_DESCRIBE(InterruptModificatorHandlerBuilder) {
    type.Field("Condition", &Self::Condition).Field("newInterruptState", &Self::newInterruptState);
}

} // namespace korvath
