#include "engine/reflection/type_of.h"
#include "features/meta_games/meta_games.h"
#include "features/start_up_popups/start_up_popups.h"
#include "features/start_up_popups/triggerable_actions_queue.h"
#include "metagame/services/daily_rewards_service.h"
#include "support/game/metagame_test.h"
#include "ui/navigation/ui_navigator.h"

namespace korvath {
namespace {

using testing::ElementsAre;

/// Windows with no views, which note when they are asked to show.
class BlankWindows final : public IWindowProvider, public IScreenProvider, public IPopupProvider {
public:
    // The interface asks for a mutable provider from a const method. The cast is valid because the
    // object itself is not created const.
    IScreenProvider& Screens() const override { return const_cast<BlankWindows&>(*this); }
    IPopupProvider& Popups() const override { return const_cast<BlankWindows&>(*this); }
    WindowModel GetByType(const std::type_info& type) override {
        return Named(TypeInfo::Of(type).Name());
    }
    WindowModel GetByType(const std::type_info& type, bool) override { return GetByType(type); }

    // Returns the same model for a name each time, whether asked by a test or through a type, so
    // hiding it here reaches whoever is waiting for that window. The listener keeps its own copy
    // of the name, as it outlives this call.
    WindowModel Named(const std::string& name) {
        WindowModel& model = _models[name];
        if (!model) {
            model = std::make_shared<PopupViewModelBase>();
            model->TryShow.AddListener(this, [this, name] { shown.push_back(name); });
        }
        return model;
    }

    std::vector<std::string> shown;

private:
    std::map<std::string, WindowModel> _models;
};

class WindowSequencesTest : public MetagameTest {
protected:
    void SetUp() override { NewGame(); }

    void Install(Container& container) override {
        container.BindInstance<IWindowProvider>(windows);
        container.Bind<NavigatorConfig>();
        container.Bind<IUINavigator, UINavigator>();
        container.Bind<ITriggerableActionsQueueController, TriggerableActionsQueueController>();
        container.Bind<TriggerableActionsInitializer>();
    }

    static Task<> LogIn() {
        return The<ITriggerableActionsQueueController>().Trigger(
            TriggerableActionTriggerType::Login);
    }

    std::shared_ptr<BlankWindows> windows = std::make_shared<BlankWindows>();
};

TEST_F(WindowSequencesTest, LoginWaitsForEachPopupEvenOneThatHidesAtOnce) {
    const std::vector<std::string> popups{"FamilyPolicyViewModel", "NewGameUpdateViewModel",
                                          "PremiumSubscriptionOfferViewModel"};
    // The view models are looked up by name, so the test compiles and is skipped where the game
    // does not have them.
    if (!std::ranges::all_of(popups,
                             [](const std::string& name) { return TypeInfo::Find(name); })) {
        GTEST_SKIP() << "The game has no start-up popups.";
    }
    The<TriggerableActionsInitializer>().Initialize();
    Config().GameFeatures.IsFamilyPolicyEnabled = true;
    Config().GameFeatures.IsPremiumSubscriptionEnabled = true;
    State().IsMajorVersionUpdate = true;
    IWindowViewModelBase& offer = *windows->Named(popups[2]);
    // Hides the offer while it is still being shown. Code that began to listen for Hide only after
    // showing would miss it and wait forever.
    const Subscription hiding = offer.TryShow.Subscribe([&] { offer.Hide.Execute(); });

    const Task<> login = LogIn();
    EXPECT_THAT(windows->shown, ElementsAre(popups[0]));
    windows->Named(popups[0])->Hide.Execute();
    EXPECT_FALSE(login.IsCompleted());
    // Closing the second popup shows the third, which hides itself, so the login is complete when
    // this call returns.
    windows->Named(popups[1])->Hide.Execute();
    EXPECT_TRUE(login.IsCompleted());
    EXPECT_EQ(windows->shown, popups);
    EXPECT_FALSE(The<IPremiumSubscriptionService>().CanShow());
}

struct BrokenAction final : ITriggerableAction {
    int Priority() const override { return 99; }
    // Not a coroutine, so the exception leaves the call itself and not a returned task.
    Task<> Trigger() override { throw std::runtime_error("broken"); }
};

TEST_F(WindowSequencesTest, LoginGoesOnWithNothingToShowOrAfterAnError) {
    The<TriggerableActionsInitializer>().Initialize();
    EXPECT_EQ(LogIn().Status(), TaskStatus::Succeeded);

    State().IsMajorVersionUpdate = true;
    The<ITriggerableActionsQueueController>().RegisterAction<BrokenAction>(
        TriggerableActionTriggerType::Login);
    EXPECT_EQ(LogIn().Status(), TaskStatus::Succeeded);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("broken")));
    // The update flag was set before the second login, yet no popup followed the action that
    // threw.
    EXPECT_TRUE(windows->shown.empty());
}

TEST_F(WindowSequencesTest, ALevelWithoutAMiniGameGoesStraightOn) {
    int completions = 0;
    The<IMetaGames>().TryShow(1, MetaGameType::Cash, [&] { ++completions; });
    The<IMetaGames>().TryShow(1, MetaGameType::Chests, [&] { ++completions; });
    // Both callbacks have run by the time TryShow returns. Cash passes silently, while the
    // unsupported Chests also logs an error.
    EXPECT_EQ(completions, 2);
    EXPECT_THAT(TakeErrors(), ElementsAre("The meta game type Chests is not supported"));
}

TEST_F(WindowSequencesTest, AMiniGameEndsOnceWhenItsLastWindowIsHidden) {
    const auto window = [](const char* part) {
        return fmt::format("LevelRewardsHyperCasual{}ViewModel", part);
    };
    if (!TypeInfo::Find(window("Cases"))) {
        GTEST_SKIP() << "The game has no reward windows.";
    }
    // Cases opens and ends with the same window. Skills opens with the roulette but counts as over
    // only when the skills window is hidden.
    for (const auto& [type, first, last] : {std::tuple{MetaGameType::Cases, "Cases", "Cases"},
                                            {MetaGameType::Skills, "Roulette", "Skills"}}) {
        int completions = 0;
        The<IMetaGames>().TryShow(1, type, [&] { ++completions; });
        EXPECT_EQ(windows->shown.back(), window(first));
        EXPECT_EQ(completions, 0);
        windows->Named(window(last))->Hide.Execute();
        // Hiding the window again must not run the callback a second time.
        windows->Named(window(last))->Hide.Execute();
        EXPECT_EQ(completions, 1);
    }
}

} // namespace
} // namespace korvath
