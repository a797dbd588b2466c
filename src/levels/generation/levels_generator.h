#pragma once

#include "levels/generation/levels_structure_provider.h"

namespace korvath {

class IAvailableUnits;
class IStoredUnits;

class ILevelSchemeProvider {
public:
    virtual ~ILevelSchemeProvider() = default;
    /// Schemes are not listed by level name, so this always throws.
    virtual const LevelScheme& Get(std::string_view levelName) const = 0;
    /// Any of those listed for the mission's point. Throws when there is none.
    virtual const LevelScheme& Get(const Mission& mission) const = 0;
};

class LevelSchemeProvider final : public ILevelSchemeProvider {
public:
    LevelSchemeProvider(const LevelsGeneratorConfig& levelsGeneratorConfig,
                        const ICampaignConfiguration& campaignConfiguration)
        : _levelsGeneratorConfig(levelsGeneratorConfig),
          _campaignConfiguration(campaignConfiguration) {}

    const LevelScheme& Get(std::string_view levelName) const override;
    const LevelScheme& Get(const Mission& mission) const override;

private:
    const LevelsGeneratorConfig& _levelsGeneratorConfig;
    const ICampaignConfiguration& _campaignConfiguration;
};

class ILevelsGenerator {
public:
    virtual ~ILevelsGenerator() = default;
    /// Researches the stored units and empties their list.
    virtual void ResetStoredLevel() = 0;
    /// A mission with schemes of its own always gets the same one for the same number.
    virtual Level Generate(int levelNumber) = 0;
};

class LevelsGenerator final : public ILevelsGenerator {
public:
    LevelsGenerator(ILevelSchemeProvider& schemes, ILevelsStructureProvider& structureProvider,
                    IAvailableUnits& availableUnits, IStoredUnits& storedUnits)
        : _schemes(schemes), _structureProvider(structureProvider), _availableUnits(availableUnits),
          _storedUnits(storedUnits) {}

    void ResetStoredLevel() override;
    Level Generate(int levelNumber) override;

private:
    ILevelSchemeProvider& _schemes;
    ILevelsStructureProvider& _structureProvider;
    IAvailableUnits& _availableUnits;
    IStoredUnits& _storedUnits;
};

} // namespace korvath
