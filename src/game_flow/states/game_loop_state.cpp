/*
 * Runs the fight itself: it ties the camera, battle screen, tutorial and web handles to the
 * current player and level, then waits for an event to end it. A completed level leads to
 * GameCompleteState, the hero's death to ContinueGameState, and a request for the lobby to
 * RequestNextLevelState. The state is entered again after each revive, so Run must set up
 * everything afresh and Exit must take it all down. The attempt count lives in the engine, not in
 * the state, and so carries over from one entry to the next.
 */
#include "game_flow/states/game_loop_state.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "features/contracts/skill_tutorial_launcher.h"
#include "game_flow/game_signal_bus.h"
#include "game_flow/startup/remote_transform_trial.h"
#include "game_flow/states/continue_game_state.h"
#include "game_flow/states/game_complete_state.h"
#include "game_flow/states/lobby_states.h"
#include "game_flow/steps/level_starter.h"
#include "levels/game_factory.h"
#include "movement/web_points/web_position_provider.h"
#include "presentation/cameras/camera_manager.h"
#include "services/analytics/analytics.h"
#include "services/performance/frame_rate_monitor.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/battle/battle_screen.h"
#include "ui/views/system/level_popups.h"
#include "units/contracts/active_skill.h"
#include "units/unit.h"
#include "units/unit_events.h"

namespace korvath {
namespace {

constexpr float FramingSeconds = 0.3f;

/// How often play has begun since the last victory. A revive and a restart each count.
struct Attempts {
    // Only LevelComplete sets this back to zero. Start, die, revive and win gives 1, then 2; the
    // victory is reported as attempt 2, and the next level begins again from 0.
    int count = 0;
};

} // namespace

void GameLoopState::Run() {
    // The old value is compared and the new one kept, so this block runs on the first entry alone,
    // and the start event sent inside it already reports attempt 1.
    if (Engine::Get<Attempts>().count++ == 0) {
        RemoteTransformTrial::Pass();
        _performance.StartTracking();
        SendLevelEvent(LevelPlayAction::Start);
    }
    _cameras.SetTarget(Factory().Player());
    _cameras.SetCamera(CameraType::Game, true);
    ShowScreens();
    ListenToTheFight();
    _windows.GetPopup<PauseViewModel>()->Hide.Execute();
    // The tutorial is optional, so it is tested here and again in Exit.
    if (_tutorial != nullptr) {
        _tutorial->StartIfUnfinished();
    }
    // Set on every entry, before scanning is enabled, because the player may be another unit than
    // last time.
    _webHandlesScanner.SetUnit(Factory().Player());
    _webHandlesScanner.Enable();

    // The last enemy can fall while the hero lies dead.
    if (Factory().Level()->IsComplete()) {
        // OnComplete has by then fired with nobody here subscribed, so the level has to be asked
        // directly or it would never be won. The check stands last so that Exit finds everything
        // set up.
        LevelComplete();
    }
}

void GameLoopState::Exit() {
    _webHandlesScanner.Disable();
    // Covers the subscriptions collected with +=. The three on the signal bus are not among them
    // and must each be removed with the same method they were added with.
    _subscriptions.Clear();
    _signals.Unsubscribe<SetCampaignLevelCheatSignal>(this, &GameLoopState::LoadLobby);
    _signals.Unsubscribe<CompleteCampaignLevelCheatSignal>(this, &GameLoopState::LevelComplete);
    _signals.Unsubscribe<SkillObtainedSignal>(this, &GameLoopState::RefreshPlayerSkills);
    _windows.GetPopup<PauseViewModel>()->Hide.Execute();
    if (_tutorial != nullptr) {
        _tutorial->Stop();
    }
}

void GameLoopState::ShowScreens() {
    const auto screen = _navigator.Show<BattleScreenViewModel>();
    const ILevelLoop& level = *Factory().Level();
    std::vector<std::pair<float, bool>> stages;
    for (const StagePoint& stage : level.GetStages()) {
        stages.emplace_back(stage.point, stage.dangerZone);
    }
    screen->LevelStages.SetValueAndNotify(std::move(stages));
    // The callback outlives this function, so it keeps its own copy of the screen. Exit ends it
    // along with the other subscriptions.
    _subscriptions += level.Progress().Subscribe(
        [screen](float progress) { screen->LevelProgress.SetValue(progress); });
}

void GameLoopState::ListenToTheFight() {
    // This bus belongs to the present hero, which is why the subscriptions are made anew on each
    // entry.
    IUnitEventBus& player = Factory().Player()->Events();
    _subscriptions += player.Subscribe<UnitDeathSignal>([this] { PlayerDead(); });
    _subscriptions += Factory().Level()->OnComplete().Subscribe([this] { LevelComplete(); });
    _subscriptions += player.Subscribe<SkillStartSignal>(
        [this](const SkillStartSignal& signal) { SkillStarted(signal); });
    _signals.Subscribe<SetCampaignLevelCheatSignal>(this, &GameLoopState::LoadLobby);
    _signals.Subscribe<CompleteCampaignLevelCheatSignal>(this, &GameLoopState::LevelComplete);
    _signals.Subscribe<SkillObtainedSignal>(this, &GameLoopState::RefreshPlayerSkills);
    _subscriptions +=
        _windows.GetPopup<PauseViewModel>()->BackToLobby.Subscribe(Then(&GameLoopState::LoadLobby));
}

void GameLoopState::SkillStarted(const SkillStartSignal& signal) const {
    const std::shared_ptr<ISkillTarget> target = signal.Skill->Target();
    // A skill without a target, or whose target object has nothing to aim at, leaves the camera
    // alone.
    if (target && target->HasTarget()) {
        // The difference in height is dropped before scaling to length 1. A target 3 to the side,
        // 4 ahead and 2 higher gives 0.6 and 0.8 along the ground, so the camera turns without
        // tilting towards it.
        const Vec3 direction =
            Normalized(Horizontal(target->TargetPosition() - signal.Skill->Owner()->Position()));
        _cameras.PlayerCamera()->MoveTargetToFrame(target->TargetPosition(), direction,
                                                   FramingSeconds);
    }
}

void GameLoopState::RefreshPlayerSkills() {
    _starter.RefreshPlayerSkills();
}

void GameLoopState::LevelComplete() {
    // The event goes out before the count is cleared, because SendLevelEvent reads it; the other
    // way round, every victory would be reported as attempt 0.
    SendLevelEvent(LevelPlayAction::Complete);
    Engine::Get<Attempts>().count = 0;
    GoTo<GameCompleteState>();
}

void GameLoopState::PlayerDead() {
    // The count is left as it is, so a revive or a restart goes on as the next attempt at the same
    // level.
    SendLevelEvent(LevelPlayAction::Fail);
    GoTo<ContinueGameState>();
}

void GameLoopState::LoadLobby() {
    GoTo<RequestNextLevelState>();
}

void GameLoopState::SendLevelEvent(LevelPlayAction action) const {
    const std::string& scheme = Factory().CurrentLevelService().Current().Scheme->AssetId();
    const int attempt = Engine::Get<Attempts>().count;
    if (action == LevelPlayAction::Start) {
        Analytics::LevelStarted(scheme, attempt);
        // A start has no duration or result yet, and returning here keeps the tracking that Run
        // has just begun from being stopped below.
        return;
    }
    const PerformanceTrackingData data = _performance.StopTracking();
    const ILevelLoop& level = *Factory().Level();
    // Seconds become whole milliseconds with the fraction cut off: 95.2507 seconds are reported as
    // 95250.
    const int durationMs = TruncateToInt((Time::RealNow() - level.LevelStartTime()) * 1000.0);
    if (action == LevelPlayAction::Complete) {
        Analytics::LevelCompleted(scheme, attempt, durationMs, data);
    } else {
        // Progress is held between 0 and 1 for the report, so a value of 1.02 is sent as 1.
        Analytics::LevelFailed(scheme, attempt, durationMs, data,
                               std::clamp(level.Progress().Value(), 0.0f, 1.0f));
    }
}

} // namespace korvath
