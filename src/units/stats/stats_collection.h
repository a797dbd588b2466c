#pragma once

#include "metagame/core/stat.h"

#include <memory>
#include <string_view>
#include <vector>

namespace korvath {

enum class StatOperation { Plus, Minus, Multiplie };

/// A change to one stat.
struct StatOperationModel {
    std::string name;
    StatOperation operation = StatOperation::Plus;
    float value = 0.0f;

    float DoOperation(float innerValue) const;
};
using SkillStatOperation = StatOperationModel;

/// A set of changes that is laid over stats and can be taken off again exactly.
class UpdateStatsDecorator {
public:
    explicit UpdateStatsDecorator(std::vector<StatOperationModel> operations)
        : _operations(std::move(operations)) {}

    /// The stats that it touches, each at 0.
    std::vector<Stat> AllStats() const;
    /// Applies to each stat the first operation of its name.
    std::vector<Stat> GetStats(std::vector<Stat> incomingStats) const;

private:
    std::vector<StatOperationModel> _operations;
};

/// Shared between the storage and whoever will take it off again; removal goes by identity.
using StatsDecoratorPtr = std::shared_ptr<const UpdateStatsDecorator>;

class IStats {
public:
    virtual ~IStats() = default;
    /// Replaces the value when the name is already there.
    virtual void AddStat(const Stat& stat) = 0;
    /// Logs an error and gives 0 for an unknown name.
    virtual float GetStat(std::string_view name) const = 0;
};

/// Stats in the order they were added.
class StatsCollection final : public IStats {
public:
    void AddStat(const Stat& stat) override;
    void RemoveStat(const Stat& stat);
    float GetStat(std::string_view name) const override;
    const std::vector<Stat>& AllStats() const { return _stats; }

private:
    std::vector<Stat> _stats;
};

/// Base values seen through a list of decorators.
class DecoratedStatsCollection final : public IStats {
public:
    explicit DecoratedStatsCollection(StatsCollection defaults = {})
        : _defaultStatsCollection(std::move(defaults)) {}

    void AddStat(const Stat& stat) override { _defaultStatsCollection.AddStat(stat); }
    void RemoveStat(const Stat& stat) { _defaultStatsCollection.RemoveStat(stat); }
    float GetStat(std::string_view name) const override;
    std::vector<Stat> AllStats() const;

    /// A stat that the decorator touches and the base lacks is added there at 0.
    void AddDecoratorAtStart(StatsDecoratorPtr decorator);
    void AddDecoratorAtEnd(StatsDecoratorPtr decorator);
    void RemoveDecorator(const StatsDecoratorPtr& decorator);

private:
    void AddMissingStats(const UpdateStatsDecorator& decorator);

    StatsCollection _defaultStatsCollection;
    std::vector<StatsDecoratorPtr> _allStatsDecorators;
};

/// Stats as the game reads them: an unknown name gives 0 and logs nothing.
class IStatsStorage {
public:
    virtual ~IStatsStorage() = default;
    virtual float GetStat(std::string_view statName) const = 0;
    virtual float GetStaticStat(std::string_view statName) const = 0;

    /// Sums go first and multipliers last, so that a multiplier applies to the sum.
    virtual void AddFirstModificator(StatsDecoratorPtr decorator) = 0;
    virtual void AddLastModificator(StatsDecoratorPtr decorator) = 0;
    virtual void RemoveModificator(const StatsDecoratorPtr& decorator) = 0;
};

/// Keeps a snapshot, so that decorators are applied once for each change and not for each read.
class StatsStorage : public virtual IStatsStorage {
public:
    float GetStat(std::string_view statName) const override;
    float GetStaticStat(std::string_view statName) const override;
    void AddFirstModificator(StatsDecoratorPtr decorator) override;
    void AddLastModificator(StatsDecoratorPtr decorator) override;
    void RemoveModificator(const StatsDecoratorPtr& decorator) override;

protected:
    /// Starts afresh, with no decorators.
    void ResetStats(StatsCollection dynamicStats, StatsCollection staticStats);

    DecoratedStatsCollection _changeableStats;
    StatsCollection _staticStats;

private:
    std::vector<Stat> _cachedDynamicStats;
};

} // namespace korvath
