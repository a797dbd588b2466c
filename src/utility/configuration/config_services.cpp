#include "engine/core/log.h"
#include "utility/configuration/config_provider_service.h"
#include "utility/configuration/save_load_config_service.h"

#include <algorithm>

namespace korvath {
namespace {

auto FindEntry(const std::vector<ConfigEntry>& configs, const std::type_info& type,
               std::optional<std::string_view> name) {
    return std::ranges::find_if(configs, [&](const ConfigEntry& entry) {
        const ObjectRef object = entry.object.Target();
        return object && object.Type().Id() == type && (!name || entry.name == *name);
    });
}

} // namespace

SaveLoadConfigService::SaveLoadConfigService(std::vector<ConfigEntry> configs)
    : _configs(std::move(configs)) {}

std::vector<ConfigEntry> SaveLoadConfigService::EntriesOf(const Value& root) {
    std::vector<ConfigEntry> entries;
    const ObjectRef object = root.Target();
    for (const MemberInfo* member : object.Type().Members()) {
        if (member->kind == MemberKind::Field) {
            const ObjectRef field = member->Address(object);
            const std::shared_ptr<void> inPlace(root.Storage(), field.Address());
            entries.push_back({member->name, Value(inPlace, field.Type())});
        }
    }
    return entries;
}

void* SaveLoadConfigService::Find(const std::type_info& type,
                                  std::optional<std::string_view> name) const {
    const auto entry = FindEntry(_configs, type, name);
    return entry == _configs.end() ? nullptr : entry->object.Target().Address();
}

void SaveLoadConfigService::Replace(const std::type_info& type, ConfigEntry entry) {
    if (const auto old = FindEntry(_configs, type, entry.name); old != _configs.end()) {
        _configs.erase(old);
    }
    _configs.push_back(std::move(entry));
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
