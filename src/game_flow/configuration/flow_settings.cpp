/*
 * Answers how much attack power an ultimate takes, logs the revive settings when they are asked
 * for, and registers the flow's settings for reflection. The cost is worked out anew at each call
 * from the cheat options and the configuration store, and nothing is cached here.
 */
#include "game_flow/configuration/flow_settings.h"

#include "cheats/contracts/cheat_contracts.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

// The cheat is looked at first, so while it is on the store is not consulted. With default
// settings the answer is 33, and 0 with the cheat; a null _cheats skips the check.
int AttackPowerConfiguration::AttackPowerForUltimate() const {
    if (_cheats != nullptr && _cheats->UnlimitedPowerAttack()) {
        return 0;
    }
    return _configs.Require<AttackPowerSettings>().attackPowerForUltimate;
}

// Names the base version explicitly: a plain GetSettings() would call this override again without
// end.
std::string ReviveSettings::GetSettings() const {
    const std::string text = RemoteBackedSettings::GetSettings();
    Log::Warning("ReviveScreen\n{}", text);
    return text;
}

DateTime NotificationConditions::MissionsAvailableTime() const {
    return Time::LocalNow();
}

KORVATH_DESCRIBE(MainThemesSettings) {
    type.Field("MainTheme", &Self::MainTheme)
        .Field("SwitchVolumeDuration", &Self::SwitchVolumeDuration)
        .Field("LobbyVolume", &Self::LobbyVolume)
        .Field("BattleVolume", &Self::BattleVolume);
}

KORVATH_DESCRIBE(DemoLevelSettings) {
    type.Field("level", &Self::level)
        .Field("playerSpawnPosition", &Self::playerSpawnPosition)
        .Field("levelRange", &Self::levelRange);
}

KORVATH_DESCRIBE(AttackPowerSettings) {
    type.Field("attackPowerForUltimate", &Self::attackPowerForUltimate);
}

KORVATH_DESCRIBE(ReviveSettings) {
    type.Field("showScreenDelay", &Self::showScreenDelay);
}

KORVATH_DESCRIBE(LevelCompleteScreenSettings) {
    type.Field("showNexLevelDelay", &Self::showNexLevelDelay);
}

KORVATH_DESCRIBE(NotificationConditions) {
    type.Method("AlwaysTrue", &Self::AlwaysTrue)
        .Method("MissionsEnabled", &Self::MissionsEnabled)
        .Method("MissionsAvailableTime", &Self::MissionsAvailableTime);
}

} // namespace korvath
