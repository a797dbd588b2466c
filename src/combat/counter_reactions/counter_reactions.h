#pragma once

#include "engine/content/asset_ref.h"
#include "units/conditions/unit_conditions.h"
#include "units/contracts/unit_reaction.h"

#include <optional>

namespace korvath {

// A counter reaction is what a unit plays in place of a flinch. Rules for the whole game say which
// type a hit launches; each unit says which sequence it plays for each type.

struct CounterReactionLaunchCondition {
    UnitConditionRef AllowedUnitAttributesCondition;
    DamageConditionRef TriggerDamageCondition;
    DamageConditionRef PiercingDamageCondition; ///< A hit that passes this never launches it.

    bool CanRun(const IUnit& unit, std::span<const DamageAttribute> attributes) const;
};

/// One rule for the whole game.
struct CounterReactionConfig {
    CounterReactionType counterReaction;
    std::optional<CounterReactionLaunchCondition> condition; ///< Without one it never launches.

    bool CanRun(const IUnit& unit, std::span<const DamageAttribute> attributes) const;
};

class ICounterReactionsConfigurations {
public:
    virtual ~ICounterReactionsConfigurations() = default;
    /// The first that can run is chosen.
    virtual const std::vector<CounterReactionConfig>& CounterReactions() const = 0;
};

struct CounterReactionsConfig final : ICounterReactionsConfigurations {
    std::vector<CounterReactionConfig> counterReactions;

    const std::vector<CounterReactionConfig>& CounterReactions() const override {
        return counterReactions;
    }
};

/// What one unit plays for one type.
struct UnitCounterReactionConfig {
    CounterReactionType counterReaction;
    ReactionSequence reactions;
};

struct UnitCounterReactionsConfig {
    std::vector<UnitCounterReactionConfig> CounterReactions;
};

/// The type names on offer to designers. The game does not read it.
struct CounterReactionsList {
    std::vector<std::string> attributes;
};

/// The entries are content: they are told apart by address, and must outlive the manager.
class ICounterReactionsManager : public virtual Tracked {
public:
    /// Plays the unit's first sequence of the rule's type, unless a reaction is running.
    virtual void Run(const CounterReactionConfig& rule) = 0;
    virtual void Add(const UnitCounterReactionConfig& entry) = 0;
    virtual void Remove(const UnitCounterReactionConfig& entry) = 0;
    /// Prepares the entries that were added before the unit had a reaction manager.
    virtual void Initialize() = 0;

    /// Every entry of an asset, which may be absent.
    void AddAll(const AssetRef<UnitCounterReactionsConfig>& config);
    void RemoveAll(const AssetRef<UnitCounterReactionsConfig>& config);
};

class CounterReactionsManager final : public ICounterReactionsManager {
public:
    explicit CounterReactionsManager(IUnit& unit) : _unit(unit) {}

    void Run(const CounterReactionConfig& rule) override;
    void Add(const UnitCounterReactionConfig& entry) override;
    void Remove(const UnitCounterReactionConfig& entry) override;
    void Initialize() override;

private:
    void Prepare(const UnitCounterReactionConfig& entry);

    IUnit& _unit;
    std::vector<const UnitCounterReactionConfig*> _counterReactionConfigs;
    bool _isInitialized = false;
};

} // namespace korvath
