/*
 * Passes an outgoing attack along a unit's chain of steps and builds that chain from configured
 * class names. UnitDamageSender puts the attack and its targets into arguments that live for one
 * send; the steps work on these in place, and each calls the next. The factory chooses a list of
 * names by team and appends the senders it can create behind the first sender, which
 * UnitDamageSender makes for itself.
 */
#include "combat/damage/damage_sender.h"

#include "combat/damage/sender_steps.h"
#include "combat/reactions/status_reactions.h"
#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"
#include "units/stats/unit_stats.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

std::string AbstractDamageSender::Name() const {
    // typeid sees the object's real class here, so derived senders need not pass a name.
    return ReadableName(typeid(*this));
}

void LinearDamageSender::SendDamage(DamageSenderArguments& args) {
    ExecuteReceiveDamageStep(args);
    if (Next() != nullptr) {
        Next()->SendDamage(args);
    }
}

void ConditionalDamageSender::SendDamage(DamageSenderArguments& args) {
    // The link is tested first, so the last sender's condition is not evaluated at all. Conditions
    // should therefore only decide, and not do work that has to happen.
    if (Next() != nullptr && IsNeedStartNextSender(args)) {
        Next()->SendDamage(args);
    }
}

// The other methods use `_sender` without a null check, so the first sender has to exist from
// construction on.
UnitDamageSender::UnitDamageSender(IUnit& unit) : _sender(CreateFirstSender(unit)) {}

void UnitDamageSender::SendDamage(const DamageObject& receivedDamage, const UnitList& targets) {
    DamageSenderArguments args{receivedDamage, targets};
    _sender->SendDamage(args);
}

void StunDurationModificator::TryModify(const IUnit& sender, DamageObject& damage) const {
    // The stat is read once and applied to each matching reaction: a factor of 1.5 turns a
    // duration of 2 into 3, and a factor of 0 leaves none.
    const float factor = sender.Stats().GetStat(statScaler);
    for (const auto& reaction : damage.reactions.Reactions) {
        // Other kinds of reaction match neither cast and keep their values.
        if (auto* wrap = dynamic_cast<WebDisableReactionData*>(reaction.get())) {
            wrap->disableDuration *= factor;
        } else if (auto* stun = dynamic_cast<StunnReactionData*>(reaction.get())) {
            stun->recoveryDuration *= factor;
        }
    }
}

DamageSendersFactory::DamageSendersFactory(Container& container,
                                           IConfigProviderService& configProviderService)
    : _container(container), _config(configProviderService.Require<UnitDamageSendersConfig>()) {}

std::unique_ptr<UnitDamageSender> DamageSendersFactory::CreateChain(IUnit& unit) const {
    // Any team other than Enemy takes the player list, whatever the enemy list holds.
    const bool hasOwnList = unit.Team() == UnitType::Enemy && !_config.enemyHandlers.empty();
    return CreateChain(unit, hasOwnList ? _config.enemyHandlers : _config.playerHandlers);
}

std::unique_ptr<UnitDamageSender>
DamageSendersFactory::CreateChain(IUnit& unit, const std::vector<std::string>& names) const {
    auto chain = std::make_unique<UnitDamageSender>(unit);
    Container scope(&_container);
    scope.BindInstance<IUnit>(unit);
    // The order of the names is the order of the steps. A name listed twice is created twice, so
    // its step would run twice for one attack.
    for (const std::string& name : names) {
        if (std::unique_ptr<IDamageSender> sender = CreateSender(scope, name)) {
            chain->AddSender(std::move(sender));
        }
    }
    return chain;
}

KORVATH_DESCRIBE(UnitToDamageAttributeConfig) {
    type.Field("Condition", &Self::Condition).Field("DamageAttribute", &Self::DamageAttribute);
}

KORVATH_DESCRIBE(StunDurationModificator) {
    type.Field("statScaler", &Self::statScaler);
}

KORVATH_DESCRIBE(ModificationConfig) {
    type.Field("Condition", &Self::Condition)
        .Field("DamageAttribute", &Self::DamageAttribute)
        .Field("Modificators", &Self::Modificators);
}

KORVATH_DESCRIBE(UnitDamageSendersConfig) {
    type.Field("playerHandlers", &Self::playerHandlers)
        .Field("enemyHandlers", &Self::enemyHandlers)
        .Field("AttributeConfigs", &Self::AttributeConfigs)
        .Field("ModificationConfigs", &Self::ModificationConfigs);
}

} // namespace korvath
