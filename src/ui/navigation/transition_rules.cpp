/*
 * Builds the table that tells the navigator which popups to show or hide on a move from one window
 * to another. Small lists of actions are joined into named sets for the phases of a fight, and the
 * rows pick from those. The navigator compares class names, runs the matching row's actions in
 * order and then stops. Rows work one way, so a move and its return need one each, and a move with
 * no row, such as from the battle to the pause, changes no overlays.
 */
#include "ui/navigation/transition_rules.h"

namespace korvath {
namespace {

// These have to equal the class names letter for letter. A misspelt one still compiles, but its
// row would never match.
constexpr auto MainScreen = "MainScreenViewModel";
constexpr auto Battle = "BattleScreenViewModel";
constexpr auto Skills = "SkillsScreenViewModel";
constexpr auto RewardSkills = "LevelRewardsHyperCasualSkillsViewModel";
constexpr auto RewardCases = "LevelRewardsHyperCasualCasesViewModel";
constexpr auto RewardHero = "LevelRewardsHyperCasualHeroUnlockViewModel";
constexpr auto RewardRoulette = "LevelRewardsHyperCasualRouletteViewModel";

constexpr auto Loading = "LoadingPopupViewModel";
constexpr auto Fade = "FadePopupViewModel";
constexpr auto Settings = "SettingsPopupViewModel";
constexpr auto CashShop = "CashShopPopupViewModel";
constexpr auto DailyRewards = "DailyRewardsViewModel";
constexpr auto PremiumOffer = "PremiumSubscriptionOfferViewModel";
constexpr auto PremiumReward = "PremiumSubscriptionDailyRewardViewModel";

// Named in the action lists below; a name the registry does not know is passed over there without
// an error.
constexpr auto Cash = "CashPopupViewModel";
constexpr auto MoveResource = "MoveResourcePopupViewModel";
constexpr auto Tutorial = "TutorialPopupViewModel";
constexpr auto Pause = "PauseViewModel";
constexpr auto NextWave = "NextWavePopupViewModel";
constexpr auto Indicators = "IndicatorsPopupViewModel";

// Makes popup actions only, so a screen's name does not belong in these lists.
TransitionActionList Actions(WindowActionType type, std::initializer_list<const char*> popups) {
    TransitionActionList actions;
    for (const char* popup : popups) {
        actions.push_back(std::make_shared<PopupTransitionAction>(popup, type));
    }
    return actions;
}

TransitionActionList Show(std::initializer_list<const char*> popups) {
    return Actions(WindowActionType::Show, popups);
}

TransitionActionList Hide(std::initializer_list<const char*> popups) {
    return Actions(WindowActionType::Hide, popups);
}

// Takes the first list by value, so the named sets below stay as they are when a row adds to them.
// The action objects themselves are shared between the copies.
TransitionActionList operator+(TransitionActionList first, const TransitionActionList& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

} // namespace

NavigatorConfig GetNavigatorConfig() {
    // The array behind this list lives as long as the variable, which is why it can be passed
    // several times below but must not be returned.
    const auto fightOverlays = {"CombatMessagesViewModel", "InputPopupViewModel",
                                "HealthBarSetPopupViewModel", "ComboMeterPopupViewModel"};
    // Starting a fight also hides the tutorial. Resuming one leaves it alone, so the way back from
    // the skills screen hides it in its own row.
    const auto beginBattle = Show(fightOverlays) + Hide({Cash, Tutorial}) + Show({Indicators});
    const auto resumeBattle = Show(fightOverlays) + Hide({Cash}) + Show({Indicators});
    // Ending a fight also closes the pause and next wave popups; covering it leaves those two
    // untouched, as the fight goes on afterwards.
    const auto endBattle = Hide(fightOverlays) + Hide({Pause, NextWave, Indicators});
    const auto coverBattle = Hide(fightOverlays) + Hide({Cash, Indicators});
    const auto coverBattleWithCash = Hide(fightOverlays) + Show({Cash}) + Hide({Indicators});

    // Showing an anchor window clears the history first, so Back cannot reach what came before it.
    // An empty list acts like a missing row: nothing is shown or hidden. For a round trip, going
    // from the battle to the cash shop hides the four overlays, shows the cash and hides the
    // indicators; coming back shows the four, hides the cash and shows the indicators.
    return {.AnchorViews = {Loading, Fade},
            .TransitionActions = {
                {{Fade, MainScreen}, Show({Cash, MoveResource, Tutorial}) + endBattle},
                {{MainScreen, Skills}, {}},
                {{MainScreen, Settings}, Hide({Cash})},
                {{Skills, MainScreen}, {}},
                {{Settings, MainScreen}, Show({Cash})},
                {{MainScreen, DailyRewards}, {}},
                {{DailyRewards, MainScreen}, {}},
                {{MainScreen, Battle}, beginBattle},
                {{Battle, RewardSkills}, Show({Cash}) + endBattle},
                {{Battle, RewardCases}, Show({Cash}) + endBattle},
                {{Battle, RewardHero}, Show({Cash}) + endBattle},
                {{RewardCases, Battle}, beginBattle},
                {{RewardSkills, Battle}, beginBattle},
                {{RewardHero, Battle}, beginBattle},
                {{RewardRoulette, Battle}, beginBattle},
                {{PremiumOffer, MainScreen}, {}},
                {{MainScreen, PremiumReward}, {}},
                {{PremiumReward, MainScreen}, {}},
                // The fight is the lobby too: its skills screen carries the menus' arrow.
                {{Battle, Skills}, coverBattleWithCash + Show({Tutorial})},
                {{Skills, Battle}, resumeBattle + Hide({Tutorial})},
                {{Battle, Settings}, coverBattle},
                {{Settings, Battle}, resumeBattle},
                {{Battle, CashShop}, coverBattleWithCash},
                {{CashShop, Battle}, resumeBattle},
                {{Fade, Battle}, Show({MoveResource}) + resumeBattle},
                {{Skills, CashShop}, Hide({Tutorial})},
                {{CashShop, Skills}, Show({Tutorial})},
                {{PremiumReward, Battle}, Show({MoveResource}) + resumeBattle},
                {{Battle, PremiumReward}, coverBattle},
            }};
}

} // namespace korvath
