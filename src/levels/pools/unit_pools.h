#pragma once

#include "engine/content/asset_ref.h"
#include "levels/pools/random_pool.h"
#include "metagame/core/ids.h"

#include <functional>

namespace korvath {

class IUnitsDatabase {
public:
    virtual ~IUnitsDatabase() = default;
    virtual UnitPresets AllUnits() const = 0;
    virtual UnitPresets FindAll(const std::function<bool(const UnitPreset&)>& predicate) const = 0;
    /// Null when no preset has that id.
    virtual const UnitPreset* Find(const UnitId& id) const = 0;
};

struct AllUnitsDatabase final : IUnitsDatabase {
    std::vector<AssetRef<UnitPreset>> Units;

    UnitPresets AllUnits() const override;
    UnitPresets FindAll(const std::function<bool(const UnitPreset&)>& predicate) const override;
    const UnitPreset* Find(const UnitId& id) const override;
};

/// The enemy kinds that random waves draw from. Every change is saved.
class IAvailableUnits {
public:
    virtual ~IAvailableUnits() = default;
    /// The researched kinds, in database order.
    virtual UnitPresets Units() const = 0;
    /// Kinds that are announced and not yet researched.
    virtual UnitPresets NewUnits() const = 0;
    virtual bool HasNew() const = 0;
    virtual void AddUnit(const UnitPreset& unit) = 0;
    /// Does nothing for a kind that is researched.
    virtual void AddNewUnit(const UnitPreset& unit) = 0;
    /// Skips those that are not new.
    virtual void ResearchNewUnits(const UnitPresets& units) = 0;
};

class AvailableUnitsPool final : public IAvailableUnits {
public:
    static constexpr std::string_view ResearchedUnitsKey = "ResearchedUnits";
    static constexpr std::string_view NewUnitsKey = "NewUnits";

    /// The base kinds are researched from the start.
    AvailableUnitsPool(const IUnitsDatabase& unitsDatabase, const UnitPresets& baseUnits);

    UnitPresets Units() const override { return ListedUnder(ResearchedUnitsKey); }
    UnitPresets NewUnits() const override { return ListedUnder(NewUnitsKey); }
    bool HasNew() const override { return !NewUnits().empty(); }
    void AddUnit(const UnitPreset& unit) override;
    void AddNewUnit(const UnitPreset& unit) override;
    void ResearchNewUnits(const UnitPresets& units) override;

private:
    UnitPresets ListedUnder(std::string_view storageKey) const;

    const IUnitsDatabase& _unitsDatabase;
};

/// A saved list of kinds that belongs to one campaign level.
class IStoredUnits {
public:
    virtual ~IStoredUnits() = default;
    /// Empties the list and keeps the level.
    virtual void Reset() = 0;
    virtual UnitPresets Units() const = 0;
    /// -1 until one is set.
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual void AddUnit(const UnitPreset& unit) = 0;
};

class StoredUnits final : public IStoredUnits {
public:
    StoredUnits(std::string storageKey, const IUnitsDatabase& unitsDatabase)
        : _storageKey(std::move(storageKey)), _unitsDatabase(unitsDatabase) {}

    void Reset() override { SetUnitsKeys({}); }
    UnitPresets Units() const override;
    int Level() const override;
    void SetLevel(int level) override;
    void AddUnit(const UnitPreset& unit) override;
    std::vector<std::string> UnitsKeys() const;
    void SetUnitsKeys(const std::vector<std::string>& keys);

private:
    std::string _storageKey;
    const IUnitsDatabase& _unitsDatabase;
};

/// Loads each; empty references are left out.
UnitPresets LoadPresets(const std::vector<AssetRef<UnitPreset>>& references);

} // namespace korvath
