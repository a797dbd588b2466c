#include "services/development/development_settings.h"

#include "utility/storage/stored_preferences.h"

namespace korvath {

void DevelopmentSettings::SetUnitsSpeed(float value) {
    EncryptedPreferences::SetFloat("UnitSpeed", value);
}

void DevelopmentSettings::SetCameraSensitivity(float value) {
    EncryptedPreferences::SetFloat("CameraSensitivity", value);
}

} // namespace korvath
