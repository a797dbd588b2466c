/*
 * Chooses attacks from a combo, adjusts them and sends them to units. Data flows through shared
 * variables: GetKillAttackTaskNode can supply an index, DamageSelectorTaskNode turns an index into
 * a damage object, AddDamageAttributeTaskNode changes such an object in place, and the hit nodes
 * pass it through ConstructDamage to the sender's combat manager. A long attack is instead
 * switched on by one node and off by another, so the two belong together.
 */
#include "combat/damage/collider_attacks.h"
#include "engine/reflection/describe.h"
#include "skills/graph/skill_context.h"
#include "skills/skill_catalogue.h"
#include "units/body/unit_body.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"

#include <fmt/format.h>

namespace korvath {

// Nodes that choose attacks and send them. What is sent is always the skill's own copy.

/// Hits whatever is in the attack's box.
struct CheckForHitTaskNode final : TwoSideSkillNode {
    CheckForHitTaskNode() : TwoSideSkillNode("CheckHit") {}

    void OnEnter() override {
        // The combat manager picks the receivers itself here, and what it returns is kept for
        // later nodes.
        outputDamageReceivers.Set(sender->CombatManager().TrySendDamage(ConstructDamage(damage)));
    }

    UnitSharedVariable sender;
    DamageSharedVariable damage;
    UnitListSharedVariable outputDamageReceivers;
};

KORVATH_DESCRIBE(CheckForHitTaskNode) {
    type.Field("sender", &Self::sender)
        .Field("damage", &Self::damage)
        .Field("outputDamageReceivers", &Self::outputDamageReceivers);
}

/// Hits one unit wherever it is, if it still exists.
struct SendDamageTaskNode final : TwoSideSkillNode {
    SendDamageTaskNode() : TwoSideSkillNode("SendDamage") {}

    void OnEnter() override {
        if (receiver.Get()) {
            sender->CombatManager().SendDamage(ConstructDamage(damage), {receiver.Get()});
        }
    }

    UnitSharedVariable sender;
    UnitSharedVariable receiver;
    DamageSharedVariable damage;
};

KORVATH_DESCRIBE(SendDamageTaskNode) {
    type.Field("sender", &Self::sender)
        .Field("receiver", &Self::receiver)
        .Field("damage", &Self::damage);
}

/// Hits the sender's opponents whose bodies reach into a sphere.
struct SplashDamageTaskNode : TwoSideSkillNode {
    SplashDamageTaskNode() : TwoSideSkillNode("CheckHit") {}

    void OnEnter() final {
        UnitList units = sender->CombatManager().EnemyAround();
        std::erase_if(units, [this](Handle<IUnit> unit) {
            // The gap runs to the edge of the body, not to its centre: at distance 5, a body of
            // radius 1 leaves a gap of 4, so a blast radius of 4 hits and 3.9 does not. A point
            // inside the body gives a negative gap, which even a radius of 0 reaches.
            const float gap =
                Distance(unit->Position(), explosionPoint.Get()) - unit->Body().Radius();
            return gap > radius.Get() || unit == Spared();
        });
        sender->CombatManager().SendDamage(ConstructDamage(damage), units);
    }

    // OnEnter is final, so a subclass changes who is hit only by naming one unit here. An empty
    // handle spares nobody.
    virtual Handle<IUnit> Spared() const { return {}; }

    UnitSharedVariable sender;
    DamageSharedVariable damage;
    FloatSharedVariable radius;
    Vector3SharedVariable explosionPoint;
};

KORVATH_DESCRIBE(SplashDamageTaskNode) {
    type.Field("sender", &Self::sender)
        .Field("damage", &Self::damage)
        .Field("radius", &Self::radius)
        .Field("explosionPoint", &Self::explosionPoint);
}

struct SplashDamageExceptTargetTaskNode final : SplashDamageTaskNode {
    Handle<IUnit> Spared() const override { return target.Get(); }

    UnitSharedVariable target;
};

KORVATH_DESCRIBE(SplashDamageExceptTargetTaskNode) {
    type.Field("target", &Self::target);
}

/// The unit hits whatever it touches until a StopLongAttackTaskNode, so the interrupt branch needs
/// one too.
struct StartLongAttackTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // A unit with no AbstractLongAttack among its children is left alone, without an error.
        if (const Handle<AbstractLongAttack> attack =
                unit->Transform().GetInChildren<AbstractLongAttack>()) {
            attack->StartCheckHit(ConstructDamage(damage));
        }
    }

    UnitSharedVariable unit;
    DamageSharedVariable damage;
};

KORVATH_DESCRIBE(StartLongAttackTaskNode) {
    type.Field("unit", &Self::unit).Field("damage", &Self::damage);
}

struct StopLongAttackTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // The unit may be gone by the time its attack is to be stopped, for example on an
        // interrupt branch, and then there is nothing to do.
        if (!unit.Get()) {
            return;
        }
        if (const Handle<AbstractLongAttack> attack =
                unit->Transform().GetInChildren<AbstractLongAttack>()) {
            attack->StopCheckHit();
        }
    }

    UnitSharedVariable unit;
};

KORVATH_DESCRIBE(StopLongAttackTaskNode) {
    type.Field("unit", &Self::unit);
}

/// Finds the combo's next blow that knocks down. When there is none the output stays as it is,
/// except at the end of the combo, where it is the last blow.
struct GetKillAttackTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        const std::vector<DamageObject>& attacks = combo->attacks;
        // The size is made signed before the subtraction, so an empty combo gives -1 and not a
        // huge unsigned number; any index from 0 up then takes the early return.
        const int last = static_cast<int>(attacks.size()) - 1;
        if (currentAttackIndex.Get() >= last) {
            outputAttackIndex.Set(last);
            return;
        }
        // The search starts after the current blow. With five attacks and a knock-down at index 3,
        // a current index of 1 gives 3, while a current index of 3 finds nothing more and leaves
        // the output alone.
        for (int index = currentAttackIndex.Get() + 1; index <= last; ++index) {
            if (attacks.at(index).data.Has(damage_attr::KnockDown)) {
                outputAttackIndex.Set(index);
                return;
            }
        }
    }

    ComboSharedVariable combo;
    IntSharedVariable currentAttackIndex;
    IntSharedVariable outputAttackIndex;
};

KORVATH_DESCRIBE(GetKillAttackTaskNode) {
    type.Field("combo", &Self::combo)
        .Field("currentAttackIndex", &Self::currentAttackIndex)
        .Field("outputAttackIndex", &Self::outputAttackIndex);
}

struct DamageSelectorTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        const int index = attackIndex.Get();
        // std::ssize is signed, so a negative index is compared as negative; it gets past this
        // test, and at() below refuses it with the same type of exception.
        if (index >= std::ssize(combo->attacks)) {
            throw std::out_of_range(fmt::format("combo {} has only {} attacks, but you try get {}",
                                                combo->AssetId(), combo->attacks.size(), index));
        }
        // Each entry makes a new object, so a later AddDamageAttributeTaskNode changes that one
        // and not the attack in the combo.
        outputDamage.Set(std::make_shared<DamageObject>(
            Context().Launcher()->ConstructDamage(combo->attacks.at(index))));
    }

    ComboSharedVariable combo;
    IntSharedVariable attackIndex;
    DamageSharedVariable outputDamage;
};

KORVATH_DESCRIBE(DamageSelectorTaskNode) {
    type.Field("combo", &Self::combo)
        .Field("attackIndex", &Self::attackIndex)
        .Field("outputDamage", &Self::outputDamage);
}

struct AddDamageAttributeTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // A default attribute counts as none chosen. Otherwise the object behind the variable is
        // changed in place, so whoever shares it sees the addition, and entering the node twice
        // adds the attribute twice.
        if (damage.Get() && damageAttribute.Get() != DamageAttribute()) {
            damage->data.Attributes.push_back(damageAttribute.Get());
        }
    }

    DamageSharedVariable damage;
    DamageAttributeSharedVariable damageAttribute;
};

KORVATH_DESCRIBE(AddDamageAttributeTaskNode) {
    type.Field("damage", &Self::damage).Field("damageAttribute", &Self::damageAttribute);
}

} // namespace korvath
