/*
 * Declares the state in which a level is fought. Both ways in that end here,
 * GamePreparedState::StartLevel and RestartLevelState::Restart, start the fight through
 * LevelStarter first and enter this state last, so the level is already playing when Run is
 * called. StorageNotices also waits for this state before it shows a message.
 */
#pragma once

#include "game_flow/abstract_game_state.h"

namespace korvath {

class ICameraManager;
class IPerformanceTrackingMonitor;
class ISignalObservable;
class ISkillTutorialLauncher;
class IUINavigator;
class IWebHandlesScanner;
class IWindowProvider;
class LevelStarter;
struct SkillStartSignal;

/// A level being played. It ends when the level is won, the hero dies or the player leaves.
class GameLoopState final : public LevelState {
public:
    /// A game without tutorials has no `tutorial`.
    GameLoopState(GameStateMachine& machine, IWindowProvider& windows, IUINavigator& navigator,
                  ICameraManager& cameras, IPerformanceTrackingMonitor& performance,
                  ISignalObservable& signals, ISkillTutorialLauncher* tutorial,
                  IWebHandlesScanner& webHandlesScanner, LevelStarter& starter)
        : LevelState(machine), _windows(windows), _navigator(navigator), _cameras(cameras),
          _performance(performance), _signals(signals), _tutorial(tutorial),
          _webHandlesScanner(webHandlesScanner), _starter(starter) {}

    void Exit() override;

private:
    // The points of a level that SendLevelEvent can be asked to report.
    enum class LevelPlayAction { Start, Complete, Fail };

    void Run() override;
    void ShowScreens();
    void ListenToTheFight();
    void SkillStarted(const SkillStartSignal& signal) const;
    void RefreshPlayerSkills();
    void LevelComplete();
    void PlayerDead();
    void LoadLobby();
    void SendLevelEvent(LevelPlayAction action) const;

    // The references are borrowed, so what they refer to must outlive the state.
    IWindowProvider& _windows;
    IUINavigator& _navigator;
    ICameraManager& _cameras;
    IPerformanceTrackingMonitor& _performance;
    ISignalObservable& _signals;
    // The one collaborator held by pointer, because it may be null; test it before use.
    ISkillTutorialLauncher* _tutorial;
    IWebHandlesScanner& _webHandlesScanner;
    LevelStarter& _starter;
    Subscriptions _subscriptions;
};

} // namespace korvath
