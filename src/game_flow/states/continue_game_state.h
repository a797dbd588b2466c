#pragma once

#include "game_flow/abstract_game_state.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class ICheatSignalObserver;
class InterstitialBreak;
class IPopupProvider;
class ISignalObservable;
class RewardedAdProcessingUiWrapper;
struct RespawnViewModel;

/// The hero is dead, and the level runs on. The player may revive it for an advertisement, or start
/// the level again. A tester's order to complete the level wins it from here too.
class ContinueGameState final : public LevelState {
public:
    ContinueGameState(GameStateMachine& machine, InterstitialBreak& interstitial,
                      IPopupProvider& popups, RewardedAdProcessingUiWrapper& rewardedAd,
                      ISignalObservable& signals, ICheatSignalObserver& cheats);

    void Exit() override;

private:
    void Run() override;
    void BindReviveButton();
    void ShowRespawnPopup();
    void RequestContinueResult(const std::string& adUnitId);
    void RequestAgainClick();
    void PlayAgain();
    void CompleteLevel();

    InterstitialBreak& _interstitial;
    RewardedAdProcessingUiWrapper& _rewardedAd;
    ISignalObservable& _signals;
    ICheatSignalObserver& _cheats;
    std::shared_ptr<RespawnViewModel> _respawnViewModel;
    CoroutineContainer _showScreenRoutine;
};

} // namespace korvath
