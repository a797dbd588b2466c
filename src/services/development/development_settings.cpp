/*
 * Backs two slider values with encrypted preferences and a cache for each. The first read fills
 * the cache and a write replaces cache and preference together; both paths go through the same
 * range check.
 */
#include "services/development/development_settings.h"

#include <algorithm>
#include <cmath>

#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

constexpr std::string_view UnitsSpeedKey = "UnitSpeed";
constexpr std::string_view CameraSensitivityKey = "CameraSensitivity";

float InSliderRange(float value, float fallback) {
    // NaN is tested first because clamp would hand it back unchanged. Otherwise 1.7 becomes 1 and
    // -0.2 becomes 0.
    return std::isnan(value) ? fallback : std::clamp(value, 0.0f, 1.0f);
}

float Stored(std::optional<float>& cached, std::string_view key, float fallback) {
    if (!cached) {
        cached = InSliderRange(EncryptedPreferences::GetFloat(key, fallback), fallback);
    }
    return *cached;
}

void Store(std::optional<float>& cached, std::string_view key, float value, float fallback) {
    cached = InSliderRange(value, fallback);
    // Saves the checked value, not the argument, so preference and cache agree.
    EncryptedPreferences::SetFloat(key, *cached);
}

} // namespace

float DevelopmentSettings::UnitsSpeed() const {
    return Stored(_unitsSpeed, UnitsSpeedKey, DefaultUnitsSpeed);
}

void DevelopmentSettings::SetUnitsSpeed(float value) {
    Store(_unitsSpeed, UnitsSpeedKey, value, DefaultUnitsSpeed);
}

float DevelopmentSettings::CameraSensitivity() const {
    return Stored(_cameraSensitivity, CameraSensitivityKey, DefaultCameraSensitivity);
}

void DevelopmentSettings::SetCameraSensitivity(float value) {
    Store(_cameraSensitivity, CameraSensitivityKey, value, DefaultCameraSensitivity);
}

} // namespace korvath
