/*
 * Generates the level on demand and keeps it until Reset, so the boss flag and the loot are read
 * from the same object as the level itself.
 */
#include "levels/generation/current_level.h"

#include "metagame/configuration/campaign_configuration.h"
#include "metagame/core/resources.h"
#include "metagame/services/campaign_service.h"

namespace korvath {

const Level& CurrentLevelProvider::Level() const {
    if (!_generatedLevel) {
        if (_levelsGeneratorConfig.SelectDatabase(_campaignConfiguration.LevelsDatabaseId())
                .EnableDebug) {
            // Must precede Generate: it hands the stored units over to research and empties the
            // store before the new level is made.
            _levelsGenerator.ResetStoredLevel();
        }
        _generatedLevel = _levelsGenerator.Generate(_campaignProgressProvider.Get().CurrentLevel());
    }
    return *_generatedLevel;
}

std::vector<std::shared_ptr<IResource>> CurrentLevelProvider::GetLoot() const {
    std::vector<std::shared_ptr<IResource>> loot;
    for (const std::shared_ptr<IResource>& resource : Level().Scheme->unitLootSet) {
        // Null entries are skipped, and the cast also catches types derived from HeroToken.
        if (resource && !dynamic_cast<const HeroToken*>(resource.get())) {
            loot.push_back(resource->Clone());
        }
    }
    return loot;
}

int CurrentLevelService::LevelNumber() const {
    return _campaignProgressProvider.Get().CurrentLevel();
}

void CurrentLevelService::CompleteLevel() {
    _campaignService.CompleteLevel();
}

} // namespace korvath
