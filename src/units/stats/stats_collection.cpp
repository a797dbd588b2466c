/*
 * Computes a unit's stats by running base values through an ordered list of decorators.
 * StatsStorage recomputes the full result after each decorator change or reset and answers dynamic
 * reads from that copy, while static stats are read as they stand. Lookups match names exactly and
 * stop at the first match; a collection holds each name once, because adding a known name
 * overwrites its value.
 */
#include "units/stats/stats_collection.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"

#include <algorithm>

namespace korvath {
namespace {

const Stat* FindStat(const std::vector<Stat>& stats, std::string_view name) {
    const auto found = std::ranges::find(stats, name, &Stat::Name);
    return found != stats.end() ? &*found : nullptr;
}

float ValueOrZero(const std::vector<Stat>& stats, std::string_view name) {
    const Stat* stat = FindStat(stats, name);
    return stat != nullptr ? stat->Value : 0.0f;
}

float ValueOrComplain(const std::vector<Stat>& stats, std::string_view name) {
    if (FindStat(stats, name) == nullptr) {
        Log::Error("Attemp to get uninitialized stat {0}. Returned 0", name);
    }
    return ValueOrZero(stats, name);
}

} // namespace

// The incoming stat is the left side of Minus: a value of 3 turns 10 into 7. An operation outside
// the enum leaves the stat unchanged.
float StatOperationModel::DoOperation(float innerValue) const {
    switch (operation) {
    case StatOperation::Plus:
        return value + innerValue;
    case StatOperation::Minus:
        return innerValue - value;
    case StatOperation::Multiplie:
        return value * innerValue;
    }
    return innerValue;
}

std::vector<Stat> UpdateStatsDecorator::AllStats() const {
    std::vector<Stat> stats;
    for (const StatOperationModel& operation : _operations) {
        stats.push_back({operation.name, 0.0f});
    }
    return stats;
}

// Changes only stats already in the incoming list. An operation on an absent name has no effect
// here, which is why AddMissingStats runs when a decorator is added.
std::vector<Stat> UpdateStatsDecorator::GetStats(std::vector<Stat> incomingStats) const {
    for (Stat& stat : incomingStats) {
        const auto operation = std::ranges::find(_operations, stat.Name, &StatOperationModel::name);
        if (operation != _operations.end()) {
            stat.Value = operation->DoOperation(stat.Value);
        }
    }
    return incomingStats;
}

void StatsCollection::AddStat(const Stat& stat) {
    const auto known = std::ranges::find(_stats, stat.Name, &Stat::Name);
    if (known != _stats.end()) {
        known->Value = stat.Value;
    } else {
        _stats.push_back(stat);
    }
}

void StatsCollection::RemoveStat(const Stat& stat) {
    std::erase_if(_stats, [&](const Stat& each) { return each.Name == stat.Name; });
}

float StatsCollection::GetStat(std::string_view name) const {
    return ValueOrComplain(_stats, name);
}

float DecoratedStatsCollection::GetStat(std::string_view name) const {
    return ValueOrComplain(AllStats(), name);
}

std::vector<Stat> DecoratedStatsCollection::AllStats() const {
    std::vector<Stat> stats = _defaultStatsCollection.AllStats();
    // Each decorator works on the result of the one before, so order counts: base 10 with plus 5
    // and then times 2 gives 30, the other way round 25.
    for (const StatsDecoratorPtr& decorator : _allStatsDecorators) {
        stats = decorator->GetStats(std::move(stats));
    }
    return stats;
}

void DecoratedStatsCollection::AddDecoratorAtStart(StatsDecoratorPtr decorator) {
    // Must come before the move, which leaves `decorator` null.
    AddMissingStats(*decorator);
    _allStatsDecorators.insert(_allStatsDecorators.begin(), std::move(decorator));
}

void DecoratedStatsCollection::AddDecoratorAtEnd(StatsDecoratorPtr decorator) {
    AddMissingStats(*decorator);
    _allStatsDecorators.push_back(std::move(decorator));
}

void DecoratedStatsCollection::RemoveDecorator(const StatsDecoratorPtr& decorator) {
    // Compares pointers, so an equal set of operations in another object is not found, and a
    // decorator added twice loses one entry per call. Stats that were added to the base for it
    // stay there.
    if (const auto listed = std::ranges::find(_allStatsDecorators, decorator);
        listed != _allStatsDecorators.end()) {
        _allStatsDecorators.erase(listed);
    }
}

void DecoratedStatsCollection::AddMissingStats(const UpdateStatsDecorator& decorator) {
    for (const Stat& stat : decorator.AllStats()) {
        if (FindStat(_defaultStatsCollection.AllStats(), stat.Name) == nullptr) {
            AddStat(stat);
        }
    }
}

float StatsStorage::GetStat(std::string_view statName) const {
    // Reads the snapshot: a change made directly to _changeableStats shows only after the next
    // modificator call or reset.
    return ValueOrZero(_cachedDynamicStats, statName);
}

float StatsStorage::GetStaticStat(std::string_view statName) const {
    return ValueOrZero(_staticStats.AllStats(), statName);
}

void StatsStorage::AddFirstModificator(StatsDecoratorPtr decorator) {
    _changeableStats.AddDecoratorAtStart(std::move(decorator));
    _cachedDynamicStats = _changeableStats.AllStats();
}

void StatsStorage::AddLastModificator(StatsDecoratorPtr decorator) {
    _changeableStats.AddDecoratorAtEnd(std::move(decorator));
    _cachedDynamicStats = _changeableStats.AllStats();
}

void StatsStorage::RemoveModificator(const StatsDecoratorPtr& decorator) {
    _changeableStats.RemoveDecorator(decorator);
    _cachedDynamicStats = _changeableStats.AllStats();
}

void StatsStorage::ResetStats(StatsCollection dynamicStats, StatsCollection staticStats) {
    _changeableStats = DecoratedStatsCollection(std::move(dynamicStats));
    _staticStats = std::move(staticStats);
    // Taken last, from the new base; otherwise reads would still give the old stats.
    _cachedDynamicStats = _changeableStats.AllStats();
}

KORVATH_ENUM(StatOperation, Plus, Minus, Multiplie);

KORVATH_DESCRIBE(StatOperationModel) {
    type.Field("name", &Self::name)
        .Field("operation", &Self::operation)
        .Field("value", &Self::value);
}

} // namespace korvath
