/*
 * Ends a won fight, lets the celebration play, then records the victory and hands over to
 * MetaAfterLevelState. Run shuts the fight down at once and starts two routines side by side:
 * StandDown takes the hero out of the player's hands, and a timed wait leads to LevelComplete.
 * That step may put an interstitial first. The campaign is not told of the victory until
 * AnimateShowCompleteScreen, which does all the recording in one call.
 */
#include "game_flow/states/game_complete_state.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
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
#include "units/unit.h"
#include "units/unit_state/unit_state.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

void GameCompleteState::Run() {
    // Both routines share this length, so a hero who never lands is still stood down at about the
    // time the wait ends.
    constexpr float CelebrationSeconds = 2.8f;

    ShowTheWinner();
    _standingDown.Start(StandDown(Factory().Player(), CelebrationSeconds));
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
    // The camera is given its targets before it is switched to, so it has the hero to frame from
    // its first moment.
    _cameras.SetCamera(CameraType::LevelComplete);
}

// Keys held from the fight, or pressed under the reward screens, must not carry the hero off
// through the city before the next level begins: they are let go, and once he is down, or the
// celebration is over, he takes no orders until the next level gives them back.
Routine GameCompleteState::StandDown(Handle<IUnit> hero, float seconds) {
    Engine::Get<Input>().ReleaseAll();
    // The handle is tested again on each pass, because the hero can cease to exist between frames.
    // One already on the ground skips the loop and is stood down at once; one who lands after 0.5
    // seconds is stood down then; one still in the air is cut off after 2.8.
    for (float waited = 0.0f; hero && !hero->State().IsOnGround() && waited < seconds;
         waited += Time::Delta()) {
        co_await NextFrame();
    }
    if (hero) {
        hero->SetIsActive(false);
    }
}

void GameCompleteState::LevelComplete() {
    // Asked before CompleteLevel has recorded this victory. When the break is not meant to come
    // first, MetaAfterLevelState::PressNextLevel asks about it later.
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
    // Read once at the start, before CompleteLevel and Reset act on the service it comes from.
    const int levelNumber = level.LevelNumber();
    // Equality makes this a single milestone: if the configured level is 10, passing level 10
    // reports it and passing level 11 does not.
    if (levelNumber == _settings.LoyalPassConversionLevel()) {
        Analytics::LoyalPass();
    }
    Analytics::LevelPassed(levelNumber);
    _music.EndBattle();
    _newEnemies.LevelComplete(levelNumber);
    // The level is completed before the service is reset, and both come before the transition,
    // because MetaAfterLevelState picks its windows and offers by the number of levels completed.
    level.CompleteLevel();
    level.Reset();
    _campaignStats.IncrementLevelInSession();
    Analytics::FpsTrack("CompleteLevel");
    GoTo<MetaAfterLevelState>();
}

} // namespace korvath
