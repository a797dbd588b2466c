#pragma once

#include "engine/core/math.h"

#include <vector>

namespace korvath {

struct SpawnPlace {
    Vec3 position;
    Quat rotation;
};

/// Says where each unit of a wave stands round the mission's spawn point.
class ISpawnScheme {
public:
    virtual ~ISpawnScheme() = default;
    /// A unit for which the scheme has no slot stands on the point itself.
    virtual SpawnPlace GetSpawnPosition(Vec3 missionSpawnPosition, Quat missionSpawnRotation,
                                        int unitIndex, int totalUnitsCount,
                                        bool addRandomOffset) const = 0;
};

/// Rings round the point, everyone facing the middle. A ring that is not full is spread evenly.
struct CircleSpawnScheme final : ISpawnScheme {
    struct SpawnCircle {
        float CircleSchemeRadius = 0.0f;
        int MaxEnemyAmount = 0;
    };

    std::vector<SpawnCircle> Circles;
    float MinRandomEnemyDistance = 0.1f;
    float MaxRandomEnemyDistance = 0.5f;

    SpawnPlace GetSpawnPosition(Vec3 point, Quat rotation, int unitIndex, int totalUnitsCount,
                                bool addRandomOffset) const override;
};

/// One unit on the point, and the rest fanned out before it, facing it.
struct CrowdSpawnScheme final : ISpawnScheme {
    /// Of each circle, only the slots inside the sector are used.
    std::vector<CircleSpawnScheme::SpawnCircle> Circles;
    float MinRandomEnemyDistance = 0.1f;
    float MaxRandomEnemyDistance = 0.5f;
    float SectorAngle = 60.0f;

    SpawnPlace GetSpawnPosition(Vec3 point, Quat rotation, int unitIndex, int totalUnitsCount,
                                bool addRandomOffset) const override;
};

/// One unit on the point, and the rest in rows before it, each row filled from its middle.
struct LineSpawnScheme final : ISpawnScheme {
    struct SpawnLine {
        float LineWidthGaps = 0.0f;
        int MaxEnemyAmount = 0;
    };

    std::vector<SpawnLine> Lines;
    float EnemyLineDistance = 0.0f; ///< From the point to the first row.
    float DistanceBetweenLines = 0.0f;
    bool CenterLines = false; ///< Shifts a row with an even count by half a gap.

    SpawnPlace GetSpawnPosition(Vec3 point, Quat rotation, int unitIndex, int totalUnitsCount,
                                bool addRandomOffset) const override;
};

} // namespace korvath
