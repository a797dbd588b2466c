/*
 * Chooses and starts the sequence a unit plays when a hit launches a counter reaction. The launch
 * conditions are tested by CanRun on the rules, while the manager maps a rule's type to the unit's
 * own entry and hands its sequence to the reaction manager. Entries may be added before the unit
 * is built; Initialize then prepares them, and later ones are prepared as they are added.
 */
#include "combat/counter_reactions/counter_reactions.h"

#include "engine/reflection/describe.h"
#include "units/contracts/combat_manager.h"

namespace korvath {

// The unit and the hit must both pass their conditions. The piercing condition works the other way
// round and may be unset, in which case it blocks nothing.
bool CounterReactionLaunchCondition::CanRun(const IUnit& unit,
                                            std::span<const DamageAttribute> attributes) const {
    return AllowedUnitAttributesCondition.IsPassed(unit) &&
           TriggerDamageCondition.IsPassed(attributes) &&
           !(PiercingDamageCondition && PiercingDamageCondition.IsPassed(attributes));
}

bool CounterReactionConfig::CanRun(const IUnit& unit,
                                   std::span<const DamageAttribute> attributes) const {
    return condition && condition->CanRun(unit, attributes);
}

void ICounterReactionsManager::AddAll(const AssetRef<UnitCounterReactionsConfig>& config) {
    if (config) {
        for (const UnitCounterReactionConfig& entry : config->CounterReactions) {
            Add(entry);
        }
    }
}

void ICounterReactionsManager::RemoveAll(const AssetRef<UnitCounterReactionsConfig>& config) {
    if (config) {
        for (const UnitCounterReactionConfig& entry : config->CounterReactions) {
            Remove(entry);
        }
    }
}

// The first entry added for the type wins, so a later one of the same type plays only after the
// earlier is removed. Nothing happens when the unit has no entry for the type or a reaction is
// already active.
void CounterReactionsManager::Run(const CounterReactionConfig& rule) {
    const auto entry = std::ranges::find(_counterReactionConfigs, rule.counterReaction,
                                         &UnitCounterReactionConfig::counterReaction);
    IUnitReactionManager& reactions = _unit.CombatManager().ReactionManager();
    if (entry != _counterReactionConfigs.end() && !reactions.HasActive()) {
        reactions.TryStart((*entry)->reactions);
    }
}

// Keeps the address and does not look for duplicates. Before Initialize the entry is only listed,
// since preparing it needs the reaction manager, which throws until the unit is built.
void CounterReactionsManager::Add(const UnitCounterReactionConfig& entry) {
    _counterReactionConfigs.push_back(&entry);
    if (_isInitialized) {
        Prepare(entry);
    }
}

// Compares addresses, so an equal copy of an entry is not found. An entry added twice stays listed
// once after one removal, and an unknown one is ignored.
void CounterReactionsManager::Remove(const UnitCounterReactionConfig& entry) {
    if (const auto listed = std::ranges::find(_counterReactionConfigs, &entry);
        listed != _counterReactionConfigs.end()) {
        _counterReactionConfigs.erase(listed);
    }
}

void CounterReactionsManager::Initialize() {
    // From here on Add prepares new entries itself; without the flag they would be listed but
    // never prepared.
    _isInitialized = true;
    for (const UnitCounterReactionConfig* entry : _counterReactionConfigs) {
        Prepare(*entry);
    }
}

// Each step of the sequence is handed to the reaction that plays its type, ahead of any launch.
void CounterReactionsManager::Prepare(const UnitCounterReactionConfig& entry) {
    for (const auto& data : entry.reactions) {
        _unit.CombatManager()
            .ReactionManager()
            .GetReaction(data->ReactionType())
            .PreInitialize(*data);
    }
}

KORVATH_DESCRIBE(CounterReactionLaunchCondition) {
    type.Field("AllowedUnitAttributesCondition", &Self::AllowedUnitAttributesCondition)
        .Field("TriggerDamageCondition", &Self::TriggerDamageCondition)
        .Field("PiercingDamageCondition", &Self::PiercingDamageCondition);
}

KORVATH_DESCRIBE(CounterReactionConfig) {
    type.Field("counterReaction", &Self::counterReaction).Field("condition", &Self::condition);
}

KORVATH_DESCRIBE(CounterReactionsConfig) {
    type.Field("counterReactions", &Self::counterReactions);
}

KORVATH_DESCRIBE(UnitCounterReactionConfig) {
    type.Field("counterReaction", &Self::counterReaction).Field("reactions", &Self::reactions);
}

KORVATH_DESCRIBE(UnitCounterReactionsConfig) {
    type.Field("CounterReactions", &Self::CounterReactions);
}

KORVATH_DESCRIBE(CounterReactionsList) {
    type.Field("attributes", &Self::attributes);
}

} // namespace korvath
