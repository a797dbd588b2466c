/*
 * Registers the windows' mediators, and the helpers they draw on, with the container. The helpers
 * come first, then the mediators in the order in which they are to start. That order is behaviour,
 * not tidiness: where two mediators listen to one window, the earlier line hears its commands
 * first. The navigator never calls a mediator by name, so a window gets its answers through what
 * is bound here.
 */
#include "ui/mediators/view_mediator_installer.h"

#include "engine/reflection/describe.h"
#include "levels/generation/levels_structure_provider.h"
#include "services/timing/running_time_logger.h"
#include "ui/badges/daily_rewards_controller.h"
#include "ui/mediators/battle/battle_screen_view_mediator.h"
#include "ui/mediators/battle/combat_feedback_mediators.h"
#include "ui/mediators/battle/health_bar_set_view_mediator.h"
#include "ui/mediators/battle/indicators_popup_view_mediator.h"
#include "ui/mediators/battle/input_popup_view_mediator.h"
#include "ui/mediators/battle/level_popup_mediators.h"
#include "ui/mediators/cash/cash_flight.h"
#include "ui/mediators/cash/cash_mediators.h"
#include "ui/mediators/lobby/daily_rewards_view_mediator.h"
#include "ui/mediators/lobby/main_screen_view_mediator.h"
#include "ui/mediators/lobby/start_up_popup_mediators.h"
#include "ui/mediators/offers/offer_mediators.h"
#include "ui/mediators/offers/offer_shelf.h"
#include "ui/mediators/offers/premium_mediators.h"
#include "ui/mediators/offers/try_mediators.h"
#include "ui/mediators/rewards/cases_mediator.h"
#include "ui/mediators/rewards/hero_unlock_mediator.h"
#include "ui/mediators/rewards/roulette_mediator.h"
#include "ui/mediators/rewards/skill_reward_mediator.h"
#include "ui/mediators/skills/skill_shop.h"
#include "ui/mediators/skills/skill_tree_view_mediator.h"
#include "ui/mediators/skills/skills_screen_mediators.h"
#include "ui/mediators/system/camera_settings_popup_view_mediator.h"
#include "ui/mediators/system/loading_screen_view_mediator.h"
#include "ui/mediators/system/settings_popup_view_mediator.h"

namespace korvath {

void InstallViewMediators(Container& container) {
    // Paired with the End event at the bottom, so the log brackets the time taken by the bindings;
    // work put outside the pair would go uncounted.
    RunningTimeLogger::WriteEvent("ViewMediatorInstaller.Begin");
    // Helpers of the mediators below.
    container.Bind<CashFlight>();
    container.Bind<SkillShop>();
    container.Bind<OfferShelf>();
    // Bound under the interface, so users ask for a range provider and this line alone decides
    // which one they get.
    container.Bind<ILocationRangeProvider, SceneProgressRangeProvider>();
    container.BindInterfaces<DailyRewardsController>();

    // In this order the mediators start, and so they hear their shared windows' commands. The
    // tutorial popup's mediator comes with the tutorials.
    container.BindInterfaces<LoadingScreenViewMediator>();
    // Place a new mediator by the windows it shares: after those that must hear a command before
    // it, and before those that must hear it later.
    container.BindInterfaces<MainScreenViewMediator>();
    container.BindInterfaces<CashPopupViewMediator>();
    container.BindInterfaces<CashShopPopupViewMediator>();
    container.BindInterfaces<SettingsPopupViewMediator>();
    container.BindInterfaces<CameraSettingsPopupViewMediator>();
    container.BindInterfaces<CharacterPreviewViewMediator>();
    container.BindInterfaces<CharacterSelectViewMediator>();
    container.BindInterfaces<SkillTreeViewMediator>();
    container.BindInterfaces<SkillsScreenViewMediator>();
    container.BindInterfaces<OneTimeOfferViewMediator>();
    container.BindInterfaces<StarterPackOfferHyperCasualViewMediator>();
    container.BindInterfaces<BattleScreenViewMediator>();
    container.BindInterfaces<RespawnViewMediator>();
    // The settings mediator builds this popup's view model too, to tell whether the pause led to
    // it. The comparison works because the factory keeps one model per class.
    container.BindInterfaces<PauseViewMediator>();
    // The transition rules show and hide the combat messages, combo meter, health bars and input
    // popups by class name as a fight starts, is covered or ends. They run the window's commands
    // and know nothing of these mediators, so dropping a line here raises no error there.
    container.BindInterfaces<CombatMessagesViewMediator>();
    container.BindInterfaces<ComboMeterPopupViewMediator>();
    container.BindInterfaces<HealthBarSetViewMediator>();
    container.BindInterfaces<TrySkillViewMediator>();
    container.BindInterfaces<InputPopupViewMediator>();
    container.BindInterfaces<LevelRewardsHyperCasualSkillsVewMediator>();
    container.BindInterfaces<LevelRewardsHyperCasualCasesVewMediator>();
    container.BindInterfaces<LevelRewardsHyperCasualHeroUnlockVewMediator>();
    container.BindInterfaces<LevelRewardsHyperCasualRouletteVewMediator>();
    container.BindInterfaces<PremiumSubscriptionDailyRewardViewMediator>();
    container.BindInterfaces<PremiumSubscriptionOfferViewMediator>();
    container.BindInterfaces<FamilyPolicyViewMediator>();
    container.BindInterfaces<TryPromoCharacterViewMediator>();
    container.BindInterfaces<PromoCharacterOfferViewMediator>();
    container.BindInterfaces<NewGameUpdateViewMediator>();
    container.BindInterfaces<IndicatorsPopupViewMediator>();
    container.BindInterfaces<LevelPackProgressViewMediator>();
    container.BindInterfaces<DailyRewardsViewMediator>();
    RunningTimeLogger::WriteEvent("ViewMediatorInstaller.End");
}

// The component has no fields of its own, so the body has nothing to list.
KORVATH_DESCRIBE(ViewMediatorInstaller) {}

} // namespace korvath
