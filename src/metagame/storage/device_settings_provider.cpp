/*
 * Supplies the device id and the country code, each with a fallback for when the value found is
 * blank.
 */
#include "metagame/storage/device_settings_provider.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {

std::string DeviceSettingsProvider::GetDeviceId() {
    constexpr std::string_view key = "DeviceId";
    std::string id = EncryptedPreferences::GetString(key);
    if (id.empty()) {
        Log::Info("Player prefs and storage are empty. This is a new installation. Generate device "
                  "identity and store it.");
        id = Random::Shared().Guid();
        // Stored at once, because the saved game's key is built from this id: with another id, the
        // game saved under this one would not be found.
        EncryptedPreferences::SetString(key, id);
    }
    return id;
}

std::string DeviceSettingsProvider::GetDeviceLocaleCountryCode() {
    const std::string& country = Engine::Get<Device>().countryCode;
    // A code of nothing but blanks counts as none.
    return country.find_first_not_of(" \t\r\n") == std::string::npos ? "US" : country;
}

} // namespace korvath
