#pragma once

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/injection/lifecycle.h"

#include <map>
#include <string>

namespace korvath {

class IActiveSkill;
class IGameFeaturesConfiguration;
class ILogger;
class IUnit;
class IUnitFactory;

/// Reports each use of a skill by the latest hero, if the configuration asked for that when the
/// hero was made.
class UnitSkillsUsageListener final : public IInitializable, public IDisposable {
public:
    UnitSkillsUsageListener(IUnitFactory& unitFactory, IGameFeaturesConfiguration& gameFeatures,
                            ILogger& logger)
        : _unitFactory(unitFactory), _gameFeatures(gameFeatures), _logger(logger) {}

    void Initialize() override;
    void Dispose() override;

private:
    void SpawnUnit(IUnit& unit);
    void WatchSkills();
    void CreateSkillState(IActiveSkill& skill);
    void DestroySkillState(IActiveSkill& skill);

    IUnitFactory& _unitFactory;
    IGameFeaturesConfiguration& _gameFeatures;
    ILogger& _logger;
    Handle<IUnit> _unit;
    Subscription _spawns;
    Subscriptions _unitEvents;
    /// The watch on each skill, by its id.
    std::map<std::string, Subscription> _states;
};

} // namespace korvath
