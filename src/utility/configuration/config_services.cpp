/*
 * Answers look-ups of configuration objects by exact class and optional name, from an ordered list
 * in which the first match wins. Find draws on two tables: positions grouped by class for entries
 * that hold their object, and positions of entries that refer to one, which are resolved again on
 * every call. Both tables store positions in _configs, so Index must run after each change to that
 * list, as the constructor and Replace do. The provider service forwards to this store, and
 * FindRequired turns a null answer into an exception.
 */
#include "engine/core/log.h"
#include "utility/configuration/config_provider_service.h"
#include "utility/configuration/save_load_config_service.h"

#include <algorithm>

namespace korvath {
namespace {

bool Matches(const ConfigEntry& entry, const std::type_info& type,
             std::optional<std::string_view> name) {
    // Resolved at the moment of the call; an entry that leads to no object matches nothing.
    const ObjectRef object = entry.object.Target();
    return object && object.Type().Id() == type && (!name || entry.name == *name);
}

auto FindEntry(const std::vector<ConfigEntry>& configs, const std::type_info& type,
               std::optional<std::string_view> name) {
    return std::ranges::find_if(
        configs, [&](const ConfigEntry& entry) { return Matches(entry, type, name); });
}

} // namespace

SaveLoadConfigService::SaveLoadConfigService(std::vector<ConfigEntry> configs)
    : _configs(std::move(configs)) {
    Index();
}

std::vector<ConfigEntry> SaveLoadConfigService::EntriesOf(const Value& root) {
    std::vector<ConfigEntry> entries;
    const ObjectRef object = root.Target();
    for (const MemberInfo* member : object.Type().Members()) {
        if (member->kind == MemberKind::Field) {
            const ObjectRef field = member->Address(object);
            // Shares ownership of the root's storage while pointing at the field, so nothing is
            // copied.
            const std::shared_ptr<void> inPlace(root.Storage(), field.Address());
            entries.push_back({member->name, Value(inPlace, field.Type())});
        }
    }
    return entries;
}

// The same answer as trying the entries in order.
void* SaveLoadConfigService::Find(const std::type_info& type,
                                  std::optional<std::string_view> name) const {
    // The size stands for "not found" and also bounds the loop over the referring entries.
    std::size_t found = _configs.size();
    if (const auto holding = _holding.find(type); holding != _holding.end()) {
        const auto named = std::ranges::find_if(holding->second, [&](std::size_t index) {
            return !name || _configs[index].name == *name;
        });
        found = named != holding->second.end() ? *named : found;
    }
    for (const std::size_t index : _referring) {
        // Positions ascend, so later entries cannot win. With a held match at 4 and referring
        // entries at 1 and 6, only 1 is asked.
        if (index >= found) {
            break;
        }
        if (Matches(_configs[index], type, name)) {
            found = index;
            break;
        }
    }
    return found == _configs.size() ? nullptr : _configs[found].object.Target().Address();
}

void SaveLoadConfigService::Replace(const std::type_info& type, ConfigEntry entry) {
    if (const auto old = FindEntry(_configs, type, entry.name); old != _configs.end()) {
        _configs.erase(old);
    }
    _configs.push_back(std::move(entry));
    // Erasing shifts the positions behind the old entry, so both tables are rebuilt.
    Index();
}

void SaveLoadConfigService::Index() {
    _holding.clear();
    _referring.clear();
    for (std::size_t index = 0; index < _configs.size(); ++index) {
        // An entry that holds nothing goes into neither table, and Find passes it over.
        if (const ObjectRef held = _configs[index].object.Held()) {
            if (held.Type().Operations().target != nullptr) {
                _referring.push_back(index);
            } else {
                _holding[held.Type().Id()].push_back(index);
            }
        }
    }
}

void* IConfigProviderService::FindRequired(const std::type_info& type) const {
    void* found = Find(type, std::nullopt);
    if (found == nullptr) {
        throw std::runtime_error("The configuration has no " + ReadableName(type));
    }
    return found;
}

void* ConfigProviderService::Find(const std::type_info& type,
                                  std::optional<std::string_view> name) const {
    return _saveLoadConfigService.Find(type, name);
}

} // namespace korvath
