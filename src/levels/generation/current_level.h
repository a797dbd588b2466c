/*
 * Keeps one generated level for its callers and puts the service for playing and completing it on
 * top. The provider owns the cached level; the service holds no level and forwards to the
 * provider, the progress and the campaign service. After CompleteLevel the old level stays cached,
 * so Reset has to follow before Current can give the next one.
 */
#pragma once

#include "levels/generation/levels_generator.h"
#include "metagame/contracts/campaign_level_info_provider.h"

namespace korvath {

class ICampaignProgressProvider;
class ICampaignService;

class ICurrentLevelProvider {
public:
    virtual ~ICurrentLevelProvider() = default;
    /// Generated at the first call, and the same object until Reset.
    virtual const korvath::Level& Level() const = 0;
    virtual void Reset() = 0;
};

class CurrentLevelProvider final : public ICurrentLevelProvider, public ICampaignLevelInfoProvider {
public:
    CurrentLevelProvider(ILevelsGenerator& levelsGenerator,
                         const LevelsGeneratorConfig& levelsGeneratorConfig,
                         ICampaignProgressProvider& campaignProgressProvider,
                         const ICampaignConfiguration& campaignConfiguration)
        : _levelsGenerator(levelsGenerator), _levelsGeneratorConfig(levelsGeneratorConfig),
          _campaignProgressProvider(campaignProgressProvider),
          _campaignConfiguration(campaignConfiguration) {}

    const korvath::Level& Level() const override;
    // Destroys the cached object, so references obtained from Level before this call must not be
    // used afterwards.
    void Reset() override { _generatedLevel.reset(); }
    // Generates the level if none is cached, as GetLoot does.
    bool IsBoss() const override { return Level().BossLevel; }
    /// Copies, and never hero tokens.
    std::vector<std::shared_ptr<IResource>> GetLoot() const override;

private:
    ILevelsGenerator& _levelsGenerator;
    const LevelsGeneratorConfig& _levelsGeneratorConfig;
    ICampaignProgressProvider& _campaignProgressProvider;
    const ICampaignConfiguration& _campaignConfiguration;
    // Mutable because the const Level method fills it; empty means that the next request
    // generates.
    mutable std::optional<korvath::Level> _generatedLevel;
};

class CurrentLevelService final : public ICurrentLevelService {
public:
    CurrentLevelService(ICampaignProgressProvider& campaignProgressProvider,
                        ICurrentLevelProvider& currentLevelProvider,
                        ICampaignService& campaignService)
        : _campaignProgressProvider(campaignProgressProvider),
          _currentLevelProvider(currentLevelProvider), _campaignService(campaignService) {}

    const Level& Current() override { return _currentLevelProvider.Level(); }
    // Read from the progress at each call and not from the cached level. Between completing level
    // 4 and Reset, this can say 5 while Current still returns level 4.
    int LevelNumber() const override;
    void CompleteLevel() override;
    void Reset() override { _currentLevelProvider.Reset(); }

private:
    ICampaignProgressProvider& _campaignProgressProvider;
    ICurrentLevelProvider& _currentLevelProvider;
    ICampaignService& _campaignService;
};

} // namespace korvath
