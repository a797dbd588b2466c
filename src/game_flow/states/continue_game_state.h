#pragma once

#include "game_flow/abstract_game_state.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class InterstitialBreak;
class IPopupProvider;
class RewardedAdProcessingUiWrapper;
struct RespawnViewModel;

/// The hero is dead, and the level runs on. The player may revive it for an advertisement, or start
/// the level again.
class ContinueGameState final : public LevelState {
public:
    ContinueGameState(GameStateMachine& machine, InterstitialBreak& interstitial,
                      IPopupProvider& popups, RewardedAdProcessingUiWrapper& rewardedAd);

    void Exit() override;

private:
    void Run() override;
    void BindReviveButton();
    void ShowRespawnPopup();
    void RequestContinueResult(const std::string& adUnitId);
    void RequestAgainClick();
    void PlayAgain();

    InterstitialBreak& _interstitial;
    RewardedAdProcessingUiWrapper& _rewardedAd;
    std::shared_ptr<RespawnViewModel> _respawnViewModel;
    CoroutineContainer _showScreenRoutine;
};

} // namespace korvath
