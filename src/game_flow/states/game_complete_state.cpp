#include "game_flow/states/game_complete_state.h"

#include "game_flow/states/after_level_states.h"
#include "game_flow/steps/game_music.h"
#include "game_flow/steps/interstitial_break.h"
#include "levels/combo_meter_info_provider.h"
#include "levels/enemies/brain/bots_brain.h"
#include "levels/game_factory.h"
#include "levels/pools/new_enemies_researcher.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/services/stats_providers.h"
#include "presentation/cameras/camera_manager.h"
#include "services/analytics/analytics.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/battle/battle_screen.h"
#include "ui/views/battle/indicators_popup.h"
#include "ui/views/battle/input_popup.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

void GameCompleteState::Run() {
    constexpr float CelebrationSeconds = 2.8f;

    ShowTheWinner();
    _skills.RemoveAllTemporary();
    _brain.Current().SetPlay(false);
    _characters.RemoveAllTemporary();
    _windows.GetScreen<BattleScreenViewModel>()->Hide.Execute();
    _windows.GetPopup<InputPopupViewModel>()->Hide.Execute();
    _windows.GetPopup<IndicatorsPopupViewModel>()->Hide.Execute();
    _comboMeter.OnLevelComplete();
    _coroutineContainer.Start(CoroutineExtention::WaitAndStart(
        CelebrationSeconds, Then(&GameCompleteState::LevelComplete)));
}

void GameCompleteState::ShowTheWinner() const {
    const Handle<IThirdPersonCamera> camera = _cameras.GetCamera(CameraType::LevelComplete);
    camera->SetFollowTarget(Factory().Player());
    camera->SetTargets({Factory().Player()});
    _cameras.SetCamera(CameraType::LevelComplete);
}

void GameCompleteState::LevelComplete() {
    if (_interstitial.ComesBeforeCompletion() &&
        _interstitial.IsAllowedAt(_campaign.Get().LevelsCompleted())) {
        _interstitial.Show(InterstitialPlacements::AfterLevel,
                           Then(&GameCompleteState::AnimateShowCompleteScreen));
    } else {
        AnimateShowCompleteScreen();
    }
}

void GameCompleteState::AnimateShowCompleteScreen() {
    ICurrentLevelService& level = Factory().CurrentLevelService();
    const int levelNumber = level.LevelNumber();
    if (levelNumber == _settings.LoyalPassConversionLevel()) {
        Analytics::LoyalPass();
    }
    Analytics::LevelPassed(levelNumber);
    _music.EndBattle();
    _newEnemies.LevelComplete(levelNumber);
    level.CompleteLevel();
    level.Reset();
    _campaignStats.IncrementLevelInSession();
    Analytics::FpsTrack("CompleteLevel");
    GoTo<MetaAfterLevelState>();
}

} // namespace korvath
