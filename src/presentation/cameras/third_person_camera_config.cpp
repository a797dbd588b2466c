/*
 * Answers orbit queries from the configured fields or, with LoadConfigsFromPrefs on, from the
 * encrypted preferences, and writes orbits back only in that second mode.
 */
#include "presentation/cameras/third_person_camera_config.h"

#include "engine/reflection/describe.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {

KORVATH_DESCRIBE(ThirdPersonCameraConfig) {
    type.Field("LoadConfigsFromPrefs", &Self::LoadConfigsFromPrefs)
        .Field("topOrbit", &Self::topOrbit)
        .Field("middleOrbit", &Self::middleOrbit)
        .Field("bottomOrbit", &Self::bottomOrbit);
}

Orbit ThirdPersonCameraConfig::TryGetOrbit(const std::string& orbitKey, Orbit configured) const {
    if (!LoadConfigsFromPrefs) {
        return configured;
    }
    // Height and radius are looked up separately, each with its configured value as the default.
    // The key for "topOrbit" is "CameratopOrbit_height", and TrySetOrbit has to build the same
    // one.
    return {EncryptedPreferences::GetFloat("Camera" + orbitKey + "_height", configured.height),
            EncryptedPreferences::GetFloat("Camera" + orbitKey + "_radius", configured.radius)};
}

void ThirdPersonCameraConfig::TrySetOrbit(const std::string& orbitKey, Orbit orbit) const {
    if (LoadConfigsFromPrefs) {
        EncryptedPreferences::SetFloat("Camera" + orbitKey + "_height", orbit.height);
        EncryptedPreferences::SetFloat("Camera" + orbitKey + "_radius", orbit.radius);
    }
}

} // namespace korvath
