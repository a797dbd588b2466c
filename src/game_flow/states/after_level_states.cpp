/*
 * Leads the player from a won level to the next fight, first through the reward windows and then
 * by rebuilding the level in the same scene. MetaAfterLevelState is a chain of callbacks: a step
 * opens a window or an advertisement and hands over the step to run when that ends, so no call
 * here waits. ContinueMissionState does its work in one coroutine and ends in GameLoopState. The
 * victory must already be recorded on entry, because LevelsCompleted() is read from the campaign
 * afresh at each step that needs it.
 */
#include "game_flow/states/after_level_states.h"

#include "engine/content/scene_manager.h"
#include "features/meta_games/meta_games.h"
#include "game_flow/states/game_loop_state.h"
#include "game_flow/steps/interstitial_break.h"
#include "game_flow/steps/level_starter.h"
#include "levels/game_factory.h"
#include "metagame/configuration/campaign_configuration.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/skill_service.h"
#include "services/analytics/analytics.h"
#include "services/platform/rate_us_service.h"
#include "ui/navigation/named_windows.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/rewards/hero_unlock_screen.h"
#include "ui/views/system/fade_popup.h"
#include "units/health/death_handler.h"
#include "units/health/health_system.h"

namespace korvath {

void MetaAfterLevelState::Run() {
    _metaGames.SettleCashCounter(LevelsCompleted(), _campaign.Get().LastMetaGameType());
    ShowPopup("PromoCharacterOfferViewModel", &MetaAfterLevelState::ShowHeroUnlockView);
}

void MetaAfterLevelState::Exit() {
    _interstitial.Forget();
}

void MetaAfterLevelState::ShowHeroUnlockView() {
    const auto screen = _windows.GetScreen<LevelRewardsHyperCasualHeroUnlockViewModel>();
    // The listener goes on before the window is shown, because a window with nothing to show hides
    // at once and that Hide would otherwise be missed, leaving the chain stuck.
    WhenHidden(*screen, &MetaAfterLevelState::ShowMetaGame);
    _navigator.Show(screen);
}

void MetaAfterLevelState::ShowMetaGame() {
    _metaGames.TryShow(LevelsCompleted(), _campaign.Get().LastMetaGameType(),
                       Then(&MetaAfterLevelState::TryShowOffer));
}

void MetaAfterLevelState::TryShowOffer() {
    if (!_starterPack.IsAvailable()) {
        _starterPack.TryActivate();
    }
    if (HasOneTimeOffer()) {
        ShowPopup("OneTimeOfferViewModel", &MetaAfterLevelState::PressNextLevel);
    } else {
        PressNextLevel();
    }
}

void MetaAfterLevelState::PressNextLevel() {
    // GameCompleteState::LevelComplete tests ComesBeforeCompletion() the other way round, so a
    // victory gets its AfterLevel break either there or here, but not in both places.
    const bool isBreakDue =
        !_interstitial.ComesBeforeCompletion() && _interstitial.IsAllowedAt(LevelsCompleted());
    // ContinueMissionState::Run tries the rating prompt right after this, so an advertisement
    // gives way to a prompt that is due, unless DoNotBlockAds() lets both come.
    const bool isKeptForReview = _rateUs.NeedShowRateUs() && !_rateUs.DoNotBlockAds();
    if (isBreakDue && !isKeptForReview) {
        _interstitial.Show(InterstitialPlacements::AfterLevel,
                           Then(&MetaAfterLevelState::LoadNextLevel));
    } else {
        LoadNextLevel();
    }
}

void MetaAfterLevelState::LoadNextLevel() {
    Analytics::Funnel(InternalStats::NextButton);
    GoTo<ContinueMissionState>();
}

// Looks at the first offer of the list alone; later ones are not tried if it cannot be given. An
// offer that holds no skill counts as none.
bool MetaAfterLevelState::HasOneTimeOffer() const {
    const std::vector<OfferId> offers = _campaignConfiguration.GetOneTimeOffers(LevelsCompleted());
    if (offers.empty() || !_offers.CanGive(offers.front())) {
        return false;
    }
    for (const ContentItem& item : _offers.GetContent(offers.front())) {
        if (const auto* skill = item.ContentAs<SkillContent>()) {
            // The first skill found decides. With cash, skill 1 and skill 2 in the offer, a
            // selected hero who has skill 1 but lacks skill 2 is not shown it.
            return !_skills.IsObtained(_characters.GetSelected().value().Id(), skill->SkillId());
        }
    }
    return false;
}

int MetaAfterLevelState::LevelsCompleted() const {
    return _campaign.Get().LevelsCompleted();
}

void MetaAfterLevelState::ShowPopup(std::string_view name, Step next) {
    if (HasWindow(name)) {
        const WindowModel popup = GetWindowByName(_windows, name);
        WhenHidden(*popup, next);
        popup->TryShow.Execute();
    } else {
        (this->*next)();
    }
}

void MetaAfterLevelState::WhenHidden(IWindowViewModelBase& window, Step next) {
    // The navigator hides the window once more when the next one opens.
    window.Hide.AddListener(this, [step = Then(next)]() mutable {
        if (step) {
            // The step is emptied before it runs, so a Hide raised from inside the step finds
            // nothing left to call.
            std::exchange(step, {})();
        }
    });
}

void ContinueMissionState::Run() {
    _rateUs.TryShowRateUs();
    // The routine starts in the same call, without waiting for an answer to the rating prompt.
    _startNextRoutine.Start(StartNext());
}

// The old level is cleared before its assets are let go, and both happen before PrepareLevel sets
// up the next one.
Routine ContinueMissionState::StartNext() {
    Factory().CurrentLevelService().Reset();
    co_await Factory().Level()->Clear();
    // The same scene goes on, so the last level's own sounds, models and clips are let go here.
    SceneManager::Current().ForgetLevelAssets();
    co_await Factory().PrepareLevel();
    // A hero chosen between levels fights the next one.
    co_await _starter.BringInSelectedCharacter();

    // A shot that was still in the air can kill the hero after the victory.
    IUnit& player = *Factory().Player();
    // The player is fetched only after BringInSelectedCharacter, which may have changed the hero.
    // Revive comes before the healing, and the full maximum covers whatever was lost: with 100 at
    // most and 5 left, 100 are given.
    player.DeathHandler().Revive();
    player.Health().Receive(player.Health().MaxHp());

    _starter.ConfigureBrain();
    Analytics::Funnel(InternalStats::Play);
    _starter.RefreshPlayerSkills();
    _starter.StartFightWithMusic();
    // The transition comes last because GameLoopState::Run subscribes to the player and the level
    // it finds, and wins at once if that level is already complete.
    GoTo<GameLoopState>();
}

} // namespace korvath
