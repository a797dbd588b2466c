/*
 * Holds the game between the hero's death and whatever the player chooses next. Run binds the
 * buttons and starts a delayed popup; from then on callbacks drive everything. A rewarded
 * advertisement seen through revives the hero and returns to GameLoopState, Retry leads to
 * RestartLevelState, perhaps after an interstitial, and the cheat signal revives him and passes
 * the order on. Exit undoes what Run set up, since the view model, the signals and the
 * advertisement wrapper are all used again on the next visit.
 */
#include "game_flow/states/continue_game_state.h"

#include "game_flow/game_signal_bus.h"
#include "game_flow/states/game_loop_state.h"
#include "game_flow/states/restart_level_state.h"
#include "game_flow/steps/interstitial_break.h"
#include "levels/game_factory.h"
#include "services/analytics/analytics.h"
#include "ui/mediators/rewarded_ad_processing_ui_wrapper.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/system/level_popups.h"
#include "units/health/death_handler.h"
#include "units/unit.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

// Counted from the moment Run is called, so the player sees the fall before being asked anything.
constexpr float PopupDelaySeconds = 3.5f;
constexpr const char* AdPlacement_Revive = "Revive";

void ReportRespawnScreen(const char* action) {
    Analytics::SendEvent("RespawnScreen", {{"Action", action}});
}

} // namespace

ContinueGameState::ContinueGameState(GameStateMachine& machine, InterstitialBreak& interstitial,
                                     IPopupProvider& popups,
                                     RewardedAdProcessingUiWrapper& rewardedAd,
                                     ISignalObservable& signals, ICheatSignalObserver& cheats)
    : LevelState(machine), _interstitial(interstitial), _rewardedAd(rewardedAd), _signals(signals),
      _cheats(cheats), _respawnViewModel(popups.Get<RespawnViewModel>()) {}

void ContinueGameState::Run() {
    _showScreenRoutine.Start(CoroutineExtention::WaitAndStart(
        PopupDelaySeconds, Then(&ContinueGameState::ShowRespawnPopup)));
    _respawnViewModel->Retry.AddListener(this, &ContinueGameState::RequestAgainClick);
    // The popup starts out hidden and is opened only by ShowRespawnPopup, by which time Retry and
    // the revive button have long been bound.
    _respawnViewModel->Hide.Execute();
    BindReviveButton();
    _signals.Subscribe<CompleteCampaignLevelCheatSignal>(this, &ContinueGameState::CompleteLevel);
}

void ContinueGameState::Exit() {
    // CompleteLevel fires this same signal again for GameLoopState. Were this state still
    // listening when it is delivered, it would answer its own order.
    _signals.Unsubscribe<CompleteCampaignLevelCheatSignal>(this, &ContinueGameState::CompleteLevel);
    // The wait may still be running: a cheat given 2.0 seconds after the death leaves 1.5 seconds
    // to go, and the popup must not come due once the fight is on again.
    _showScreenRoutine.Stop();
    _respawnViewModel->Retry.RemoveListener(this, &ContinueGameState::RequestAgainClick);
    _respawnViewModel->Hide.Execute();
    _rewardedAd.Dispose(true);
}

void ContinueGameState::BindReviveButton() {
    const auto onClick = [](bool isAdReady) {
        Analytics::AdWatchTriggered(AdPlacement_Revive, true, isAdReady);
        ReportRespawnScreen("TryRespawn");
    };
    const auto onStart = [](const std::string& adUnitId) {
        Analytics::AdWatchStarted(adUnitId, AdPlacement_Revive, true);
        Analytics::SendEvent("StartReviveAds");
    };
    // The one callback of the four that uses this state, and the only one that moves the game on.
    // The others just report, so they capture nothing.
    const auto onSuccess = [this](const std::string& adUnitId) { RequestContinueResult(adUnitId); };
    // A failed advertisement is reported and changes nothing else. The game stays in this state,
    // and Retry still leads out of it.
    const auto onFail = [](const std::string& adUnitId, const std::string& reason) {
        Analytics::AdWatchFailed(adUnitId, AdPlacement_Revive, true, reason);
    };
    // The wrapper is handed in by reference and outlasts a visit, so an earlier binding is dropped
    // before the new one is made.
    _rewardedAd.Dispose(true);
    _rewardedAd.Initialize(
        _respawnViewModel->WatchAdButton,
        {.onClick = onClick, .onStart = onStart, .onSuccess = onSuccess, .onFail = onFail},
        AdPlacement_Revive);
}

void ContinueGameState::ShowRespawnPopup() {
    ReportRespawnScreen("Show");
    _respawnViewModel->TryShow.Execute();
}

void ContinueGameState::RequestContinueResult(const std::string& adUnitId) {
    // The hero is revived before the transition, so that GameLoopState finds him alive when it
    // points the camera at him and begins to listen for his death.
    Factory().Player()->DeathHandler().Revive();
    Analytics::AdWatched(adUnitId, AdPlacement_Revive, true);
    GoTo<GameLoopState>();
}

void ContinueGameState::RequestAgainClick() {
    ReportRespawnScreen("Skip");
    // The break is judged by the number of the level being played, whereas the breaks after a
    // victory go by the count of levels completed.
    if (_interstitial.IsAllowedAt(Factory().CurrentLevelService().LevelNumber())) {
        _interstitial.Show(InterstitialPlacements::Again, Then(&ContinueGameState::PlayAgain));
    } else {
        PlayAgain();
    }
}

void ContinueGameState::PlayAgain() {
    GoTo<RestartLevelState>();
}

void ContinueGameState::CompleteLevel() {
    // Back on his feet, as a revive puts him, and the fight's state wins the level as it would
    // have had he been standing. The order reaches it, though sent before it listened.
    Factory().Player()->DeathHandler().Revive();
    GoTo<GameLoopState>();
    _cheats.Fire(CompleteCampaignLevelCheatSignal{});
}

} // namespace korvath
