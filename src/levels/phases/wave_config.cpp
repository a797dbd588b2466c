/*
 * Checks the wave settings and exposes their fields by name, so that content which could never
 * start or never hold a fight is refused.
 */
#include "levels/phases/wave_config.h"

#include "engine/reflection/describe.h"
#include "units/factory/unit_preset.h"

namespace korvath {

void WaveConfig::Validate() const {
    // Exactly 1 is allowed: such a wave waits until all of the earlier waves' health is gone.
    if (SpawnNextCondition > 1.0f) {
        throw std::invalid_argument("SpawnNextCondition is above 1, so the wave would never start");
    }
}

void WavesPhaseConfig::Validate() const {
    // This is also true of an empty list, so a phase without waves is refused as well.
    if (std::ranges::all_of(waves, [](const WaveConfig& wave) { return wave.Units.empty(); })) {
        throw std::invalid_argument("The waves hold no enemy");
    }
}

KORVATH_DESCRIBE(WaveUnitConfig) {
    type.Field("spawnPoint", &Self::spawnPoint)
        .Field("spawnDelay", &Self::spawnDelay)
        .Field("interruptDelay", &Self::interruptDelay)
        .Field("RandomType", &Self::RandomType)
        .Field("preset", &Self::preset);
}
KORVATH_DESCRIBE(WaveConfig) {
    type.Field("SpawnNextCondition", &Self::SpawnNextCondition)
        .Field("InstantSpawnOnPoints", &Self::InstantSpawnOnPoints)
        .Field("IsDangerZone", &Self::IsDangerZone)
        .Field("Units", &Self::Units)
        .Validate(&Self::Validate);
}
KORVATH_DESCRIBE(WavesPhaseConfig) {
    type.Field("waves", &Self::waves).Validate(&Self::Validate);
}

} // namespace korvath
