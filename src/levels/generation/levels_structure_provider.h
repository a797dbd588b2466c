#pragma once

#include "levels/generation/levels_database.h"

namespace korvath {

class ICampaignConfiguration;
class IDebugLevelCheatOptions;
class IUnitsDatabase;
struct WavesPhaseConfig;

/// Says which mission a level number plays: the first pass in order, and then the repeatable
/// missions round and round.
class ILevelsStructureProvider {
public:
    virtual ~ILevelsStructureProvider() = default;
    /// With its MissionPoint drawn, the same way throughout one run. Null when there is none.
    virtual const Mission* GetMission(int index) = 0;
    /// The scene of the set that holds the mission.
    virtual SceneSelector GetMissionScene(int index) = 0;
};

class LevelsStructureProvider final : public ILevelsStructureProvider {
public:
    LevelsStructureProvider(const LevelsGeneratorConfig& levelsGeneratorConfig,
                            const ICampaignConfiguration& campaignConfiguration,
                            const IDebugLevelCheatOptions* debugLevelCheatOptions,
                            const IUnitsDatabase& unitsDatabase);

    const Mission* GetMission(int index) override;
    SceneSelector GetMissionScene(int index) override;

private:
    const LevelsDatabase& Database() const;
    std::vector<const Mission*> Missions();
    void MakeDebugPrototype();
    void UpdateDebugMission();

    const LevelsGeneratorConfig& _levelsGeneratorConfig;
    const ICampaignConfiguration& _campaignConfiguration;
    const IDebugLevelCheatOptions* _debugLevelCheatOptions;
    const IUnitsDatabase& _unitsDatabase;
    Mission _debugMissionPrototype;
    std::shared_ptr<WavesPhaseConfig> _debugLevelWaves;
    int _randomSeed;
};

/// The levels round the current one, for a map of the campaign.
class ILocationRangeProvider {
public:
    virtual ~ILocationRangeProvider() = default;
    /// `resultIndex` receives the current level's place in the result.
    virtual std::vector<LevelStructure> GetLevelsRange(int currentLevelIndex, int& resultIndex) = 0;
};

/// The game shows no such map, so the range is always empty.
class SceneProgressRangeProvider final : public ILocationRangeProvider {
public:
    std::vector<LevelStructure> GetLevelsRange(int /*currentLevelIndex*/,
                                               int& resultIndex) override {
        resultIndex = 0;
        return {};
    }
};

} // namespace korvath
