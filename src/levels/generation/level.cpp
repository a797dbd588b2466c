/*
 * Describes schemes, missions and their two enums to the reflection system, pairing each field
 * name with its member.
 */
#include "levels/generation/level.h"

#include "engine/reflection/describe.h"
#include "levels/enemies/brain/brain_config.h"
#include "levels/phases/phase.h"
#include "levels/spawning/spawn_schemes.h"
#include "metagame/core/resources.h"

namespace korvath {

KORVATH_ENUM(MissionType, Fight, BossFight);
KORVATH_ENUM(LevelLoopType, FirstPassOnly, RepeatOnly, Any);

KORVATH_DESCRIBE(LevelScheme) {
    type.Field("unitLootSet", &Self::unitLootSet)
        .Field("PlayerSpawnPoint", &Self::PlayerSpawnPoint)
        .Field("BrainConfig", &Self::BrainConfig)
        .Field("Phases", &Self::Phases)
        .Field("SpawnScheme", &Self::SpawnScheme);
}
// MissionPoint is described like the rest, but selecting the mission overwrites it with a draw
// from MissionPoints, so a value read from content does not survive that.
KORVATH_DESCRIBE(Mission) {
    type.Field("Scene", &Self::Scene)
        .Field("MissionPoint", &Self::MissionPoint)
        .Field("MissionPoints", &Self::MissionPoints)
        .Field("Type", &Self::Type)
        .Field("Schemes", &Self::Schemes)
        .Field("LoopType", &Self::LoopType)
        .Field("MissionIcon", &Self::MissionIcon);
}

} // namespace korvath
