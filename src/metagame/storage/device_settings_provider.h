#pragma once

#include "metagame/core/in_app_purchase.h"

namespace korvath {

/// The facts about this installation with which a saved game is created.
class IDeviceSettingsProvider {
public:
    virtual ~IDeviceSettingsProvider() = default;

    /// A GUID, made at the first call and kept in the preferences.
    virtual std::string GetDeviceId() = 0;
    virtual ApplicationStoreName GetApplicationStore() = 0;
    /// "US" when the locale names no country.
    virtual std::string GetDeviceLocaleCountryCode() = 0;
};

class IDeviceIdProvider {
public:
    virtual ~IDeviceIdProvider() = default;
    virtual std::string Get() = 0;
};

class DeviceSettingsProvider final : public IDeviceSettingsProvider, public IDeviceIdProvider {
public:
    std::string GetDeviceId() override;
    ApplicationStoreName GetApplicationStore() override { return ApplicationStoreName::Google; }
    std::string GetDeviceLocaleCountryCode() override;
    std::string Get() override { return GetDeviceId(); }
};

} // namespace korvath
