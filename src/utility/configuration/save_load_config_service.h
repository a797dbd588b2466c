#pragma once

#include "engine/reflection/value.h"

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace korvath {

/// A named configuration object. The value may hold it, or a pointer or asset reference to it.
struct ConfigEntry {
    std::string name;
    Value object;
};

/// The ordered store behind IConfigProviderService.
class ISaveLoadConfigService : public virtual Tracked {
public:
    virtual const std::vector<ConfigEntry>& Configs() const = 0;

    template <class T>
    T* Load(std::optional<std::string_view> name = std::nullopt) const {
        return static_cast<T*>(Find(typeid(T), name));
    }
    /// Appends the object, and drops the entry of that class and name if there was one.
    template <class T>
    void Save(std::shared_ptr<T> object, std::string name) {
        Replace(typeid(T), {std::move(name), Value(std::move(object))});
    }

    /// The first object of exactly that class, and of that name if one is given; null if none.
    virtual void* Find(const std::type_info& type, std::optional<std::string_view> name) const = 0;

protected:
    virtual void Replace(const std::type_info& type, ConfigEntry entry) = 0;
};

class SaveLoadConfigService final : public ISaveLoadConfigService {
public:
    explicit SaveLoadConfigService(std::vector<ConfigEntry> configs = {});

    /// One entry for each described field of `root`, in order and under the field's name. The
    /// entries refer to the fields in place and keep `root` alive.
    static std::vector<ConfigEntry> EntriesOf(const Value& root);

    const std::vector<ConfigEntry>& Configs() const override { return _configs; }
    void* Find(const std::type_info& type, std::optional<std::string_view> name) const override;

private:
    void Replace(const std::type_info& type, ConfigEntry entry) override;
    void Index();

    std::vector<ConfigEntry> _configs;
    // Look-ups come several to a hit. An entry that holds its object has a class for good and is
    // found through the index; one that refers elsewhere is asked each time.
    std::unordered_map<std::type_index, std::vector<std::size_t>> _holding;
    std::vector<std::size_t> _referring;
};

} // namespace korvath
