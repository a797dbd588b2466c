/*
 * Declares the state that follows a won fight, entered from GameLoopState and left for
 * MetaAfterLevelState. Run starts the work, and the two later steps are reached through callbacks,
 * LevelComplete first and then AnimateShowCompleteScreen. The services are held by reference, so
 * they must outlive the state.
 */
#pragma once

#include "game_flow/abstract_game_state.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

// Names are enough here, since the class keeps only references to these types; the source file
// includes the full definitions that it calls.
class GameMusic;
class IBotsBrainProvider;
class IUnit;
class ICameraManager;
class ICampaignProgressProvider;
class ICampaignStatsProvider;
class ICharacterService;
class IComboMeterInfoProvider;
class IGameSettingsConfiguration;
class INewEnemiesResearcher;
class InterstitialBreak;
class ISkillService;
class IWindowProvider;

/// The moment of victory. When it has passed, the reward is paid and the campaign moves on.
class GameCompleteState final : public LevelState {
public:
    GameCompleteState(GameStateMachine& machine, ICampaignStatsProvider& campaignStats,
                      INewEnemiesResearcher& newEnemies, IComboMeterInfoProvider& comboMeter,
                      IWindowProvider& windows, IGameSettingsConfiguration& settings,
                      ICampaignProgressProvider& campaign, InterstitialBreak& interstitial,
                      ISkillService& skills, IBotsBrainProvider& brain,
                      ICharacterService& characters, ICameraManager& cameras, GameMusic& music)
        : LevelState(machine), _campaignStats(campaignStats), _newEnemies(newEnemies),
          _comboMeter(comboMeter), _windows(windows), _settings(settings), _campaign(campaign),
          _interstitial(interstitial), _skills(skills), _brain(brain), _characters(characters),
          _cameras(cameras), _music(music) {}

private:
    void Run() override;
    void ShowTheWinner() const;
    // The handle is taken by value so that the coroutine keeps its own copy while suspended. A
    // reference to the temporary that Run passes would dangle after the first wait.
    Routine StandDown(Handle<IUnit> hero, float seconds);
    void LevelComplete();
    void AnimateShowCompleteScreen();

    ICampaignStatsProvider& _campaignStats;
    INewEnemiesResearcher& _newEnemies;
    IComboMeterInfoProvider& _comboMeter;
    IWindowProvider& _windows;
    IGameSettingsConfiguration& _settings;
    ICampaignProgressProvider& _campaign;
    InterstitialBreak& _interstitial;
    ISkillService& _skills;
    IBotsBrainProvider& _brain;
    ICharacterService& _characters;
    ICameraManager& _cameras;
    GameMusic& _music;
    CoroutineContainer _coroutineContainer;
    // Kept apart from the celebration wait because the two run at the same time, and the hero
    // usually lands before the wait is over.
    CoroutineContainer _standingDown;
};

} // namespace korvath
