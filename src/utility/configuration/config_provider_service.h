#pragma once

#include "engine/core/handle.h"

#include <optional>
#include <string_view>
#include <typeinfo>

namespace korvath {

class ISaveLoadConfigService;

/// The parts of the game's configuration, by class. Only the exact class matches: never a base or
/// an interface. The result is null when nothing does, and otherwise lives as long as the store.
class IConfigProviderService : public virtual Tracked {
public:
    /// The first of that class.
    template <class T>
    T* Get() const {
        return static_cast<T*>(Find(typeid(T), std::nullopt));
    }
    template <class T>
    T* Get(std::string_view name) const {
        return static_cast<T*>(Find(typeid(T), name));
    }

    /// Like Get, for a part that the game cannot do without: throws when there is none.
    template <class T>
    T& Require() const {
        return *static_cast<T*>(FindRequired(typeid(T)));
    }

protected:
    void* FindRequired(const std::type_info& type) const;
    virtual void* Find(const std::type_info& type, std::optional<std::string_view> name) const = 0;
};

class ConfigProviderService final : public IConfigProviderService {
public:
    explicit ConfigProviderService(ISaveLoadConfigService& saveLoadConfigService)
        : _saveLoadConfigService(saveLoadConfigService) {}

private:
    void* Find(const std::type_info& type, std::optional<std::string_view> name) const override;

    ISaveLoadConfigService& _saveLoadConfigService;
};

} // namespace korvath
