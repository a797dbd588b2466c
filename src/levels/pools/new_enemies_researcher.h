#pragma once

#include "engine/core/subscription.h"
#include "engine/injection/lifecycle.h"
#include "levels/pools/unit_pools.h"
#include "utility/state_machine/need_initialize.h"

namespace korvath {

class SignalBus;
struct SkillObtainedSignal;

/// When each kind of enemy joins the random waves. The first condition that fits counts.
struct NewEnemiesConditionsDatabase {
    struct LevelCondition {
        int LevelNumber = 0; ///< The level whose winning brings them.
        std::vector<AssetRef<UnitPreset>> NewUnits;
    };
    struct SkillCondition {
        korvath::SkillId SkillId;
        int SkillLevel = 0;
        std::vector<AssetRef<UnitPreset>> NewUnits;
    };

    std::vector<LevelCondition> LevelConditions;
    std::vector<SkillCondition> SkillConditions;
};

class INewEnemiesResearcher {
public:
    virtual ~INewEnemiesResearcher() = default;
    /// Call it with the number of the level just won, before the campaign advances.
    virtual void LevelComplete(int levelNumber) = 0;
};

class NewEnemiesResearcher final : public INewEnemiesResearcher,
                                   public INeedInitialize,
                                   public IDisposable {
public:
    NewEnemiesResearcher(IStoredUnits& storedUnits, IAvailableUnits& availableUnits,
                         const NewEnemiesConditionsDatabase& conditionsDatabase, SignalBus& signals)
        : _storedUnits(storedUnits), _availableUnits(availableUnits),
          _conditionsDatabase(conditionsDatabase), _signals(signals) {}

    void Initialize() override;
    void Dispose() override { _skillObtained.Reset(); }
    void LevelComplete(int levelNumber) override;

private:
    void OnSkillObtained(const SkillObtainedSignal& signal);
    void AddEnemies(const UnitPresets& units);

    IStoredUnits& _storedUnits;
    IAvailableUnits& _availableUnits;
    const NewEnemiesConditionsDatabase& _conditionsDatabase;
    SignalBus& _signals;
    Subscription _skillObtained;
};

} // namespace korvath
