#pragma once

#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "services/remote/remote_backed_settings.h"
#include "units/contracts/combat_manager.h"
#include "utility/scenes/scene_loader.h"

#include <string>

namespace korvath {

class IAttackPowerCheatOptions;
class IConfigProviderService;

struct MainThemesSettings {
    std::string MainTheme;             ///< The name of one of the music manager's items.
    float SwitchVolumeDuration = 0.0f; ///< Real seconds.
    float LobbyVolume = 0.0f;          ///< From 0 to 1, as is the battle's.
    float BattleVolume = 0.0f;
};

/// Kept for demonstration builds. The game does not read it.
struct DemoLevelSettings {
    SceneSelector level;
    float playerSpawnPosition = 0.0f;
    Vec2 levelRange{0.0f};
};

struct AttackPowerSettings {
    int attackPowerForUltimate = 33;
};

class AttackPowerConfiguration final : public IAttackPowerConfiguration {
public:
    /// With no debug options, the configured cost always holds.
    AttackPowerConfiguration(IConfigProviderService& configs, IAttackPowerCheatOptions* cheats)
        : _configs(configs), _cheats(cheats) {}

    int AttackPowerForUltimate() const override;

private:
    IConfigProviderService& _configs;
    IAttackPowerCheatOptions* _cheats;
};

/// The game holds neither of these two timings.
struct ReviveSettings final : RemoteBackedSettings {
    float showScreenDelay = 1.5f;

    /// Also logs the text.
    std::string GetSettings() const override;
};

struct LevelCompleteScreenSettings final : RemoteBackedSettings {
    float showNexLevelDelay = 3.0f;
};

/// What the settings of a local notification can depend on.
struct NotificationConditions {
    bool AlwaysTrue() const { return true; }
    bool MissionsEnabled() const { return false; }
    DateTime MissionsAvailableTime() const;
};

} // namespace korvath
