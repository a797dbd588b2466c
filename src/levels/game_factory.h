#pragma once

#include "levels/level_loop.h"
#include "metagame/core/ids.h"

namespace korvath {

class IBrainConfig;
class ICharactersProvider;
class IPhaseFactory;
class IUnit;
class ISpawnPointsProvider;
class IUnitFactory;
class IWebPositionProvider;

/// Owns the two things that a level is made of: the hero's unit and the running level.
class IGameFactory : public virtual Tracked {
public:
    virtual ICurrentLevelService& CurrentLevelService() const = 0;
    /// Built by the last PrepareLevel; empty before the first.
    virtual Handle<ILevelLoop> Level() const = 0;
    virtual Handle<IUnit> Player() const = 0;
    /// Chosen by the last PrepareLevel, for the caller to hand to the bots brain.
    virtual const IBrainConfig& BrainConfig() const = 0;
    /// False before the first SetPlayer, and while one runs.
    virtual bool IsPlayerReady() const = 0;
    /// Clear the previous level first.
    virtual Routine PrepareLevel() = 0;
    /// Plays the level and gives the hero control.
    virtual void StartLevel() = 0;
    /// Replaces the hero, after generating, clearing and preparing the level anew if asked to.
    virtual Routine SetPlayer(CharacterId unit, bool regenerateLevel) = 0;
    virtual Routine ClearLevel() = 0;
};

class GameFactory final : public IGameFactory {
public:
    GameFactory(ICurrentLevelService& currentLevelService, IPhaseFactory& phaseFactory,
                IUnitFactory& unitFactory, ICharactersProvider& charactersProvider,
                const IBrainConfig& baseBrainConfig, ISpawnPointsProvider& spawnPoints,
                IWebPositionProvider& webPositions);

    ICurrentLevelService& CurrentLevelService() const override { return _currentLevelService; }
    Handle<ILevelLoop> Level() const override { return _level.get(); }
    Handle<IUnit> Player() const override { return _player; }
    const IBrainConfig& BrainConfig() const override { return *_brainConfig; }
    bool IsPlayerReady() const override { return _isPlayerReady; }
    Routine PrepareLevel() override;
    void StartLevel() override;
    Routine SetPlayer(CharacterId unit, bool regenerateLevel) override;
    Routine ClearLevel() override;

private:
    Routine SpawnPLayer(CharacterId unit);

    ICurrentLevelService& _currentLevelService;
    IPhaseFactory& _phaseFactory;
    IUnitFactory& _unitFactory;
    ICharactersProvider& _charactersProvider;
    const IBrainConfig& _baseBrainConfig;
    ISpawnPointsProvider& _spawnPoints;
    IWebPositionProvider& _webPositions;
    const IBrainConfig* _brainConfig;
    Owned<ILevelLoop> _level;
    Handle<IUnit> _player;
    bool _isPlayerReady = false;
};

} // namespace korvath
