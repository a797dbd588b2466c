/*
 * Small changes that content can apply to an attack while it is being handled. Each modificator
 * edits the damage object in place through Modify, so the handlers behind it see the result, and
 * several in a row build on each other. Their settings are plain fields filled by the descriptions
 * at the end.
 */
#include "combat/damage/attack_modificators.h"

#include "combat/reactions/status_reactions.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "units/contracts/damage_object.h"

#include <cmath>

namespace korvath {
namespace {

struct ClearReactionAttacksModificator final : IAttackModificator {
    void Modify(DamageObject& damage) const override { damage.reactions.Reactions.clear(); }
};

struct DamageAttributeAttacksModificator final : IAttackModificator {
    std::vector<DamageAttribute> AddAttributes;    ///< Added even when already there.
    std::vector<DamageAttribute> RemoveAttributes; ///< One occurrence each, before the adding.

    // Each listed attribute removes its first match only, and one that is not found is skipped.
    // With A, A, B on the attack, removing A and adding B leaves A, B, B. An attribute in both
    // lists ends up present, because adding comes last.
    void Modify(DamageObject& damage) const override {
        std::vector<DamageAttribute>& attributes = damage.data.Attributes;
        for (const DamageAttribute attribute : RemoveAttributes) {
            if (const auto first = std::ranges::find(attributes, attribute);
                first != attributes.end()) {
                attributes.erase(first);
            }
        }
        attributes.insert(attributes.end(), AddAttributes.begin(), AddAttributes.end());
    }
};

struct DamageValueAttackModificator final : IAttackModificator {
    std::string Expression; ///< A label for designers.
    float ExpressionMultiplication = 0.0f;

    // Rounds down to a whole number: 15 times 0.5 gives 7, and 1 times 0.5 gives 0. A multiplier
    // left at its default of zero removes all damage.
    void Modify(DamageObject& damage) const override {
        damage.data.damage = std::floor(damage.data.damage * ExpressionMultiplication);
    }
};

struct DoNotPlayEffectsModificator final : IAttackModificator {
    void Modify(DamageObject& damage) const override { damage.effects.showFX = false; }
};

struct StunDurationAttackModificator final : IAttackModificator {
    std::string StunExpression; ///< A label for designers, as is the other.
    float StunExpressionMultiplication = 0.0f;
    std::string WebDisableExpression;
    float WebDisableExpressionMultiplication = 0.0f;

    // Scales the duration of stuns and web disables, each by its own multiplier, and leaves other
    // reactions as they are. A stun of 2 with a multiplier of 0.5 becomes 1. A multiplier that is
    // not set is zero and cuts its duration to nothing.
    void Modify(DamageObject& damage) const override {
        for (const auto& entry : damage.reactions.Reactions) {
            UnitReactionData& reaction = *entry;
            // Compares the exact type, so a reaction derived from this one is not scaled. The
            // match is also what makes the static_cast below valid.
            if (typeid(reaction) == typeid(StunnReactionData)) {
                static_cast<StunnReactionData&>(reaction).recoveryDuration *=
                    StunExpressionMultiplication;
            } else if (typeid(reaction) == typeid(WebDisableReactionData)) {
                static_cast<WebDisableReactionData&>(reaction).disableDuration *=
                    WebDisableExpressionMultiplication;
            }
        }
        // Written on every call, even when no reaction matched.
        Log::Info("Cut stun duration");
    }
};

} // namespace

// The descriptions here give the name as a string that differs from the struct's, so renaming a
// struct does not change it.
KORVATH_DESCRIBE_AS(ClearReactionAttacksModificator, "ClearReactionAttacksModificatorData") {}

KORVATH_DESCRIBE_AS(DamageAttributeAttacksModificator, "DamageAttributeAttacksModificatorData") {
    type.Field("AddAttributes", &Self::AddAttributes)
        .Field("RemoveAttributes", &Self::RemoveAttributes);
}

KORVATH_DESCRIBE_AS(DamageValueAttackModificator, "DamageValueAttackModificatorData") {
    type.Field("Expression", &Self::Expression)
        .Field("ExpressionMultiplication", &Self::ExpressionMultiplication);
}

KORVATH_DESCRIBE_AS(DoNotPlayEffectsModificator, "DoNotPlayEffectsModificatorData") {}

KORVATH_DESCRIBE_AS(StunDurationAttackModificator, "StunDurationAttackModificatorData") {
    type.Field("StunExpression", &Self::StunExpression)
        .Field("StunExpressionMultiplication", &Self::StunExpressionMultiplication)
        .Field("WebDisableExpression", &Self::WebDisableExpression)
        .Field("WebDisableExpressionMultiplication", &Self::WebDisableExpressionMultiplication);
}

} // namespace korvath
