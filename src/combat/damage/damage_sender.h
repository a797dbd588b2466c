#pragma once

#include "combat/damage/chain_link.h"
#include "units/conditions/unit_conditions.h"
#include "units/contracts/damage_object.h"
#include "units/unit.h"

namespace korvath {

// The attacker's half of a hit: a chain of steps that change the attack and at last deliver it.

class IConfigProviderService;

struct DamageSenderArguments {
    DamageObject SentDamage; ///< The chain's own copy.
    UnitList Handlers;       ///< The targets.
};

class IDamageSender : public ChainLink<IDamageSender> {
public:
    virtual void SendDamage(DamageSenderArguments& args) = 0;
};

class AbstractDamageSender : public IDamageSender {
public:
    explicit AbstractDamageSender(IUnit& unit) : _unit(unit) {}
    /// That of its class.
    std::string Name() const override;

protected:
    IUnit& _unit;
};

/// Does its step and always passes the attack on.
class LinearDamageSender : public AbstractDamageSender {
public:
    using AbstractDamageSender::AbstractDamageSender;
    void SendDamage(DamageSenderArguments& args) final;

private:
    virtual void ExecuteReceiveDamageStep(DamageSenderArguments& args) = 0;
};

/// Only decides whether the attack goes on.
class ConditionalDamageSender : public AbstractDamageSender {
public:
    using AbstractDamageSender::AbstractDamageSender;
    void SendDamage(DamageSenderArguments& args) final;

private:
    virtual bool IsNeedStartNextSender(DamageSenderArguments& args) = 0;
};

/// A unit's chain.
class UnitDamageSender final : public Tracked {
public:
    explicit UnitDamageSender(IUnit& unit);

    void AddSender(std::unique_ptr<IDamageSender> next) {
        _sender->Last().SetNext(std::move(next));
    }
    void SendDamage(const DamageObject& receivedDamage, const UnitList& targets);
    std::vector<std::string> SenderNames() const { return _sender->Names(); }

private:
    std::unique_ptr<IDamageSender> _sender;
};

/// Gives an attack an attribute while its sender passes a condition.
struct UnitToDamageAttributeConfig {
    UnitConditionRef Condition;
    korvath::DamageAttribute DamageAttribute;
};

struct AbstractDamageModificator {
    virtual ~AbstractDamageModificator() = default;
    virtual void TryModify(const IUnit& sender, DamageObject& damage) const = 0;
};

/// Multiplies the attack's stuns and web wraps by a stat of the sender.
struct StunDurationModificator final : AbstractDamageModificator {
    std::string statScaler; ///< The stat's name.

    void TryModify(const IUnit& sender, DamageObject& damage) const override;
};

struct ModificationConfig {
    UnitConditionRef Condition;
    DamageConditionRef DamageAttribute;
    std::vector<std::shared_ptr<AbstractDamageModificator>> Modificators;
};

struct UnitDamageSendersConfig {
    /// Names of sender classes, in chain order. A step reaches the targets only if it stands
    /// before HitDamageSender.
    std::vector<std::string> playerHandlers;
    std::vector<std::string> enemyHandlers; ///< When empty, enemies use the hero's.
    std::vector<UnitToDamageAttributeConfig> AttributeConfigs;
    std::vector<ModificationConfig> ModificationConfigs;
};

class DamageSendersFactory {
public:
    DamageSendersFactory(Container& container, IConfigProviderService& configProviderService);

    std::unique_ptr<UnitDamageSender> CreateChain(IUnit& unit) const;
    /// A name that is no sender's is passed over.
    std::unique_ptr<UnitDamageSender> CreateChain(IUnit& unit,
                                                  const std::vector<std::string>& names) const;

private:
    Container& _container;
    const UnitDamageSendersConfig& _config;
};

} // namespace korvath
