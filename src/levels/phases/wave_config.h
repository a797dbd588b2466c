#pragma once

#include "engine/content/asset_ref.h"
#include "levels/phases/phase.h"
#include "levels/pools/random_pool.h"
#include "levels/spawning/spawn_point_id.h"

namespace korvath {

struct WaveUnitConfig {
    SpawnPointId spawnPoint;     ///< Not consulted: a wave gathers at the mission's point.
    float spawnDelay = 0.0f;     ///< Seconds after the wave starts.
    bool interruptDelay = false; ///< Whether a death in its wave brings it in early.
    RandomEnemyType RandomType = RandomEnemyType::RandomAll; ///< Drawn when there is no preset.
    AssetRef<UnitPreset> preset;
};

struct WaveConfig {
    /// The share, 0 to 1, of the earlier waves' health that must be gone before this one starts.
    float SpawnNextCondition = 0.0f;
    /// Units with no delay stand relaxed at their places from the level's preparation on.
    bool InstantSpawnOnPoints = false;
    bool IsDangerZone = false; ///< Its mark on the progress bar is a warning.
    std::vector<std::optional<WaveUnitConfig>> Units;

    void Validate() const;
};

struct WavesPhaseConfig : IPhaseConfig {
    std::vector<WaveConfig> waves;

    void Validate() const;
};

} // namespace korvath
