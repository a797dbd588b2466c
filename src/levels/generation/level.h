#pragma once

#include "engine/canvas/sprite.h"
#include "engine/content/asset_ref.h"
#include "levels/spawning/spawn_point_id.h"
#include "utility/scenes/scene_loader.h"

namespace korvath {

class IResource;
class ISpawnScheme;
struct BrainConfig;
struct IPhaseConfig;

/// What happens in a level. Its asset id is the name that analytics report.
struct LevelScheme final : Asset {
    std::vector<std::shared_ptr<IResource>> unitLootSet;
    SpawnPointId PlayerSpawnPoint;
    AssetRef<korvath::BrainConfig> BrainConfig; ///< Without one, the base configuration holds.
    std::vector<std::shared_ptr<IPhaseConfig>> Phases;
    AssetRef<ISpawnScheme> SpawnScheme;
};

enum class MissionType { Fight, BossFight };

/// Whether a mission belongs to the first pass through the campaign, the endless rest, or both.
enum class LevelLoopType { FirstPassOnly, RepeatOnly, Any };

/// One entry of the campaign.
struct Mission {
    std::optional<SceneSelector> Scene; ///< Without one, that of its set.
    /// Where the enemies gather: drawn from `MissionPoints` each time the mission is selected.
    mutable SpawnPointId MissionPoint;
    std::vector<SpawnPointId> MissionPoints;
    MissionType Type = MissionType::Fight;
    std::vector<AssetRef<LevelScheme>> Schemes; ///< Without any, those listed for its point.
    LevelLoopType LoopType = LevelLoopType::FirstPassOnly;
    Sprite MissionIcon;
};

/// A generated level. It points into content, which lasts as long as the game.
struct Level {
    SceneSelector Scene;
    bool BossLevel = false;
    const LevelScheme* Scheme = nullptr;
    const korvath::Mission* Mission = nullptr;
};

/// The level that the campaign has reached.
class ICurrentLevelService : public virtual Tracked {
public:
    /// Generated at the first call, and the same object until Reset.
    virtual const Level& Current() = 0;
    /// From 1.
    virtual int LevelNumber() const = 0;
    /// Pays the rewards, advances the campaign and saves. Follow it with Reset.
    virtual void CompleteLevel() = 0;
    virtual void Reset() = 0;
};

} // namespace korvath
