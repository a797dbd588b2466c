/*
 * Saves lists of enemy kinds as JSON arrays of keys in encrypted preferences and turns them back
 * into presets through the units database. No list is held between calls: each query reads the
 * storage and each change writes the whole list back. AvailableUnitsPool moves kinds from a new
 * list to a researched one, while StoredUnits keeps a single list and a level under its own key.
 */
#include "levels/pools/unit_pools.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "units/factory/unit_preset.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

using Keys = std::vector<std::string>;

/// Anything but a JSON array reads as an empty list.
Keys ReadKeys(std::string_view storageKey) {
    Keys keys;
    try {
        const Json stored = Json::Parse(EncryptedPreferences::GetString(storageKey, "[]"));
        for (const Json& item : stored.Items()) {
            // An item that is not a string is kept as its JSON text, so a stored 12 becomes the
            // key "12" and is saved as a string from then on.
            keys.push_back(item.IsString() ? item.AsString() : item.Dump());
        }
    } catch (const JsonError&) {
        return {};
    }
    return keys;
}

void WriteKeys(std::string_view storageKey, const Keys& keys) {
    EncryptedPreferences::SetString(storageKey, Json::Array({keys.begin(), keys.end()}).Dump());
}

bool Lists(const Keys& keys, const UnitPreset& unit) {
    return std::ranges::find(keys, unit.SecretUniqueKey()) != keys.end();
}

// Keeps a list free of duplicates, and writes nothing when the key is there already.
void AddOnce(std::string_view storageKey, const UnitPreset& unit) {
    if (Keys keys = ReadKeys(storageKey); !Lists(keys, unit)) {
        keys.push_back(unit.SecretUniqueKey());
        WriteKeys(storageKey, keys);
    }
}

} // namespace

UnitPresets LoadPresets(const std::vector<AssetRef<UnitPreset>>& references) {
    UnitPresets presets;
    for (const AssetRef<UnitPreset>& reference : references) {
        if (reference) {
            presets.push_back(reference.Get());
        }
    }
    return presets;
}

UnitPresets AllUnitsDatabase::AllUnits() const {
    return LoadPresets(Units);
}

UnitPresets
AllUnitsDatabase::FindAll(const std::function<bool(const UnitPreset&)>& predicate) const {
    UnitPresets presets = AllUnits();
    std::erase_if(presets, [&](const UnitPreset* preset) { return !predicate(*preset); });
    return presets;
}

const UnitPreset* AllUnitsDatabase::Find(const UnitId& id) const {
    const auto found = std::ranges::find_if(
        Units, [&](const AssetRef<UnitPreset>& preset) { return preset && preset->Id() == id; });
    return found != Units.end() ? found->Get() : nullptr;
}

AvailableUnitsPool::AvailableUnitsPool(const IUnitsDatabase& unitsDatabase,
                                       const UnitPresets& baseUnits)
    : _unitsDatabase(unitsDatabase) {
    // This runs at each construction. Kinds saved earlier are skipped, so the list does not grow
    // with every start.
    for (const UnitPreset* unit : baseUnits) {
        AddUnit(*unit);
    }
}

// The result follows the database, not the order of saving. A saved key that no preset carries
// yields nothing but stays in the storage.
UnitPresets AvailableUnitsPool::ListedUnder(std::string_view storageKey) const {
    const Keys keys = ReadKeys(storageKey);
    return _unitsDatabase.FindAll([&](const UnitPreset& unit) { return Lists(keys, unit); });
}

void AvailableUnitsPool::AddUnit(const UnitPreset& unit) {
    AddOnce(ResearchedUnitsKey, unit);
}

void AvailableUnitsPool::AddNewUnit(const UnitPreset& unit) {
    if (!Lists(ReadKeys(ResearchedUnitsKey), unit)) {
        AddOnce(NewUnitsKey, unit);
    }
}

void AvailableUnitsPool::ResearchNewUnits(const UnitPresets& units) {
    for (const UnitPreset* unit : units) {
        // Read anew for each unit, so a kind given twice is found the first time only.
        Keys newKeys = ReadKeys(NewUnitsKey);
        if (std::erase(newKeys, unit->SecretUniqueKey()) > 0) {
            // The researched list is saved before the key leaves the new one. A stop between the
            // two writes leaves the kind on both lists instead of on neither.
            AddUnit(*unit);
            WriteKeys(NewUnitsKey, newKeys);
            Log::Info("Research unit {}", unit->SecretUniqueKey());
        }
    }
}

UnitPresets StoredUnits::Units() const {
    const UnitPresets all = _unitsDatabase.AllUnits();
    UnitPresets presets;
    // Goes through the saved keys, unlike ListedUnder, so order and repeats survive: two kinds
    // saved as first, second, first come back as three presets.
    for (const std::string& key : UnitsKeys()) {
        if (const auto found = std::ranges::find(all, key, &UnitPreset::SecretUniqueKey);
            found != all.end()) {
            presets.push_back(*found);
        }
    }
    return presets;
}

int StoredUnits::Level() const {
    // The level has an entry of its own, "waves_level" for a storage key "waves", which is why
    // emptying the list does not touch it.
    return EncryptedPreferences::GetInt(_storageKey + "_level", -1);
}

void StoredUnits::SetLevel(int level) {
    EncryptedPreferences::SetInt(_storageKey + "_level", level);
}

void StoredUnits::AddUnit(const UnitPreset& unit) {
    // No check for duplicates here: adding a kind twice lists it twice.
    Keys keys = UnitsKeys();
    keys.push_back(unit.SecretUniqueKey());
    SetUnitsKeys(keys);
}

std::vector<std::string> StoredUnits::UnitsKeys() const {
    return ReadKeys(_storageKey);
}

void StoredUnits::SetUnitsKeys(const std::vector<std::string>& keys) {
    WriteKeys(_storageKey, keys);
}

KORVATH_DESCRIBE(AllUnitsDatabase) {
    type.Field("Units", &Self::Units);
}

} // namespace korvath
