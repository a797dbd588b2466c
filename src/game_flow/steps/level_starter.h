#pragma once

#include "engine/routines/routine.h"

namespace korvath {

class GameMusic;
class IBotsBrainProvider;
class ICameraManager;
class ICharactersProvider;
class IGameFactory;
class IGameLoopSignalObserver;
class IUnitFactory;

/// The steps that the three ways into a level share: from the lobby, after a victory and on a
/// restart.
class LevelStarter {
public:
    LevelStarter(IGameFactory& gameFactory, IUnitFactory& unitFactory,
                 ICharactersProvider& characters, IBotsBrainProvider& brain,
                 ICameraManager& cameras, IGameLoopSignalObserver& signals, GameMusic& music)
        : _gameFactory(gameFactory), _unitFactory(unitFactory), _characters(characters),
          _brain(brain), _cameras(cameras), _signals(signals), _music(music) {}

    /// Generates the level anew, and makes the selected character's unit.
    Routine RebuildLevelAndPlayer();
    /// When another character has been selected since the hero was made, puts that one's unit in
    /// the hero's place, facing his way; otherwise leaves the hero be.
    Routine BringInSelectedCharacter();
    /// Waits that long, and until the hero stands, and then shows it idling in the game camera.
    Routine LandPlayer(float seconds);
    /// Gives the hero the skills that the saved game now holds.
    void RefreshPlayerSkills();
    /// Stops the enemies' brain, and hands it the prepared level's configuration.
    void ConfigureBrain();
    /// Plays the level, gives the hero control and sets the enemies on it.
    void StartFight();
    /// The same, with the battle's music and a frame-rate report.
    void StartFightWithMusic();

private:
    IGameFactory& _gameFactory;
    IUnitFactory& _unitFactory;
    ICharactersProvider& _characters;
    IBotsBrainProvider& _brain;
    ICameraManager& _cameras;
    IGameLoopSignalObserver& _signals;
    GameMusic& _music;
};

} // namespace korvath
