/*
 * Checks how moving from one window to another asks the overlay popups to show or hide. One table
 * of expected moves feeds both a row-by-row comparison with the navigator's configuration and a
 * run of each move through a navigator. The fixture writes the show and hide requests of the
 * windows named in the table to one log, so whole sequences are compared, order included. Tests
 * clear the log just before the move they measure.
 */
#include "engine/reflection/type_info.h"
#include "support/game/window_test.h"
#include "ui/navigation/transition_rules.h"
#include "ui/navigation/ui_navigator.h"

namespace korvath {
namespace {

using Actions = std::vector<std::string>;

/// One move between windows, and what it should ask of the overlays: "+X" asks popup X to show,
/// "-X" hides it. Windows are named by their view model's class, without "ViewModel".
struct Move {
    std::string from;
    std::string to;
    Actions actions;
};

// The left list is a copy, so neither shared constant changes. Order is kept because the tests
// compare the lists element by element.
Actions operator+(Actions first, const Actions& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Equals Uncover with "-TutorialPopup" placed before the last request. Since order counts, it
// cannot be written as Uncover plus a tail.
const Actions EnterBattle = {"+CombatMessages",  "+InputPopup", "+HealthBarSetPopup",
                             "+ComboMeterPopup", "-CashPopup",  "-TutorialPopup",
                             "+IndicatorsPopup"};
const Actions LeaveBattle = {"+CashPopup",         "-CombatMessages",  "-InputPopup",
                             "-HealthBarSetPopup", "-ComboMeterPopup", "-Pause",
                             "-NextWavePopup",     "-IndicatorsPopup"};
// Differs from Cover in one sign: the cash popup is shown here and hidden there. Uncover follows
// either one and hides it.
const Actions CoverWithCash = {"-CombatMessages",  "-InputPopup", "-HealthBarSetPopup",
                               "-ComboMeterPopup", "+CashPopup",  "-IndicatorsPopup"};
const Actions Uncover = {"+CombatMessages",  "+InputPopup", "+HealthBarSetPopup",
                         "+ComboMeterPopup", "-CashPopup",  "+IndicatorsPopup"};
const Actions Cover = {"-CombatMessages",  "-InputPopup", "-HealthBarSetPopup",
                       "-ComboMeterPopup", "-CashPopup",  "-IndicatorsPopup"};

/// The game's table of moves, row by row.
const std::vector<Move> Moves = {
    {"FadePopup",
     "MainScreen",
     {"+CashPopup", "+MoveResourcePopup", "+TutorialPopup", "-CombatMessages", "-InputPopup",
      "-HealthBarSetPopup", "-ComboMeterPopup", "-Pause", "-NextWavePopup", "-IndicatorsPopup"}},
    {"MainScreen", "SkillsScreen", {}},
    {"MainScreen", "SettingsPopup", {"-CashPopup"}},
    {"SkillsScreen", "MainScreen", {}},
    {"SettingsPopup", "MainScreen", {"+CashPopup"}},
    {"MainScreen", "DailyRewards", {}},
    {"DailyRewards", "MainScreen", {}},
    {"MainScreen", "BattleScreen", EnterBattle},
    {"BattleScreen", "LevelRewardsHyperCasualSkills", LeaveBattle},
    {"BattleScreen", "LevelRewardsHyperCasualCases", LeaveBattle},
    {"BattleScreen", "LevelRewardsHyperCasualHeroUnlock", LeaveBattle},
    {"LevelRewardsHyperCasualCases", "BattleScreen", EnterBattle},
    {"LevelRewardsHyperCasualSkills", "BattleScreen", EnterBattle},
    {"LevelRewardsHyperCasualHeroUnlock", "BattleScreen", EnterBattle},
    {"LevelRewardsHyperCasualRoulette", "BattleScreen", EnterBattle},
    {"PremiumSubscriptionOffer", "MainScreen", {}},
    {"MainScreen", "PremiumSubscriptionDailyReward", {}},
    {"PremiumSubscriptionDailyReward", "MainScreen", {}},
    // The fight is the lobby too, so its skills screen brings the menus' tutorial arrow.
    {"BattleScreen", "SkillsScreen", CoverWithCash + Actions{"+TutorialPopup"}},
    {"SkillsScreen", "BattleScreen", Uncover + Actions{"-TutorialPopup"}},
    {"BattleScreen", "SettingsPopup", Cover},
    {"SettingsPopup", "BattleScreen", Uncover},
    {"BattleScreen", "CashShopPopup", CoverWithCash},
    {"CashShopPopup", "BattleScreen", Uncover},
    {"FadePopup", "BattleScreen", Actions{"+MoveResourcePopup"} + Uncover},
    {"SkillsScreen", "CashShopPopup", {"-TutorialPopup"}},
    {"CashShopPopup", "SkillsScreen", {"+TutorialPopup"}},
    {"PremiumSubscriptionDailyReward", "BattleScreen", Actions{"+MoveResourcePopup"} + Uncover},
    {"BattleScreen", "PremiumSubscriptionDailyReward", Cover},
};

// Adds the suffix the table leaves out, so "Pause" looks up "PauseViewModel". A name with no such
// class gives null, which the constructor reports.
const TypeInfo* WindowClass(const std::string& name) {
    return TypeInfo::Find(name + "ViewModel");
}

class WindowMovesTest : public WindowTest {
protected:
    // Gathers the names in a set first, because a window can stand in several rows and a second
    // subscription would log its requests twice.
    WindowMovesTest() {
        std::set<std::string> windows;
        for (const Move& move : Moves) {
            windows.insert({move.from, move.to});
            for (const std::string& action : move.actions) {
                windows.insert(action.substr(1));
            }
        }
        for (const std::string& name : windows) {
            const TypeInfo* type = WindowClass(name);
            // ASSERT cannot be used in a constructor, so a missing class is reported here and the
            // check below keeps the null from being dereferenced.
            EXPECT_TRUE(type) << name;
            if (type) {
                const WindowModel model = Model(*type);
                // The name is captured by copy, since the set is gone once the constructor ends.
                recording += model->TryShow.Subscribe([this, name] { log.push_back("+" + name); });
                recording += model->Hide.Subscribe([this, name] { log.push_back("-" + name); });
            }
        }
    }

    // Must give the same model for the same class each time: the constructor's subscriptions hear
    // a test's moves because both use one instance.
    WindowModel Model(const TypeInfo& type) {
        return scope.Resolve<IWindowModelsFactory>().Require(type.Id(), true);
    }

    // Points into the table, or is null when it has no such row, as for MainScreen to FadePopup.
    const Move* Find(const std::string& from, const std::string& to) const {
        const auto found = std::ranges::find_if(
            Moves, [&](const Move& move) { return move.from == from && move.to == to; });
        return found == Moves.end() ? nullptr : &*found;
    }

    const NavigatorConfig config = GetNavigatorConfig();
    Actions log;
    // Declared after the log so that it is destroyed first; the subscribed lambdas write to the
    // log.
    Subscriptions recording;
};

TEST(WindowMoveTableTest, HoldsEveryMoveInOrderWithItsRequestsInOrder) {
    const NavigatorConfig config = GetNavigatorConfig();
    EXPECT_THAT(config.AnchorViews,
                testing::ElementsAre("LoadingPopupViewModel", "FadePopupViewModel"));
    // Stops the test on a mismatch, because the loop indexes both lists with one counter.
    ASSERT_EQ(config.TransitionActions.size(), Moves.size());
    for (std::size_t row = 0; row < Moves.size(); ++row) {
        const auto& [transition, actions] = config.TransitionActions[row];
        SCOPED_TRACE(row + 1);
        EXPECT_EQ(transition.From, Moves[row].from + "ViewModel");
        EXPECT_EQ(transition.To, Moves[row].to + "ViewModel");
        Actions requests;
        for (const auto& action : actions) {
            const auto* popup = dynamic_cast<const PopupTransitionAction*>(action.get());
            ASSERT_TRUE(popup);
            const std::string window = popup->Window();
            // Rebuilds the table's notation: a Show of "CashPopupViewModel" becomes "+CashPopup".
            requests.push_back(
                (popup->Action() == WindowActionType::Show ? "+" : "-") +
                window.substr(0, window.size() - std::string_view("ViewModel").size()));
        }
        EXPECT_EQ(requests, Moves[row].actions);
    }
}

TEST_F(WindowMovesTest, EachMoveBringsItsOverlaysAndBackUndoesIt) {
    for (const Move& move : Moves) {
        SCOPED_TRACE(move.from + " to " + move.to);
        const TypeInfo* from = WindowClass(move.from);
        const TypeInfo* to = WindowClass(move.to);
        ASSERT_TRUE(from && to);
        // A new navigator for each row keeps the history free of windows from earlier rows.
        UINavigator navigator(config, scope.Resolve<IWindowProvider>());
        navigator.Show(Model(*from));
        log.clear();
        navigator.Show(Model(*to));
        // The overlays change between the two windows: MainScreen to SettingsPopup gives
        // -MainScreen, -CashPopup, +SettingsPopup.
        EXPECT_THAT(log, testing::ElementsAreArray(Actions{"-" + move.from} + move.actions +
                                                   Actions{"+" + move.to}));

        // Going back runs the rule of the move that leads back, once the window below has been
        // asked to show again.
        log.clear();
        navigator.Back();
        const Move* back = Find(move.to, move.from);
        // Here the overlays come last: back from SettingsPopup gives -SettingsPopup, +MainScreen,
        // +CashPopup. Without a return row, just the two window requests are expected.
        EXPECT_THAT(log, testing::ElementsAreArray(Actions{"-" + move.to, "+" + move.from} +
                                                   (back ? back->actions : Actions{})));
        EXPECT_EQ(navigator.GetLastWindow(), Model(*from));
    }
}

TEST_F(WindowMovesTest, ANavigatorKeepsItsRulesAfterTheOnesItWasGivenAreGone) {
    auto given = std::make_unique<NavigatorConfig>(GetNavigatorConfig());
    // The source is emptied and then freed below, so the later moves give the right requests just
    // when the navigator holds rules of its own.
    UINavigator navigator(*given, scope.Resolve<IWindowProvider>());
    *given = NavigatorConfig{};
    given.reset();
    navigator.Show(Model(*WindowClass("BattleScreen")));
    log.clear();
    navigator.Show(Model(*WindowClass("SettingsPopup")));
    EXPECT_THAT(log, testing::ElementsAreArray(Actions{"-BattleScreen"} + Cover +
                                               Actions{"+SettingsPopup"}));
    // An anchor empties the history, so Back has nowhere to go.
    navigator.Show(Model(*WindowClass("FadePopup")));
    log.clear();
    navigator.Back();
    EXPECT_THAT(log, testing::IsEmpty());
}

} // namespace
} // namespace korvath
