/*
 * Checks how view models reach their views by name, how commands keep their listeners, and how the
 * navigator orders windows. The purse types declare their members under names, and binding pairs
 * equal names: data with fields, collections with Add and Remove methods, commands with methods.
 * The navigator's tests build a small interface from text and log each model's show and hide, so
 * the order of events can be read off one list. The last test counts the rules of the shipped
 * configuration.
 */
#include "engine/content/content_library.h"
#include "engine/content/object_template.h"
#include "engine/reactive/reactive_collection.h"
#include "support/engine/engine_test.h"
#include "ui/bindings/binding_context.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/navigation/transition_rules.h"
#include "ui/ui_installer.h"

namespace korvath {

// Misspelt is bound below under a name in lower case that no field of the view has, so it is the
// one to be reported as unmatched. Owner is a plain string, so a change to it stays unseen until
// the model announces it.
struct PurseViewModel : PopupViewModelBase {
    ReactiveProperty<int> Cash{5};
    ReactiveProperty<int> Misspelt;
    ReactiveCollection<std::string> Coins;
    NotifyCommand<float, std::string> Jingle;
    std::string Owner = "Ann";
};

struct PurseView : PopupViewBase<PurseViewModel> {
    int cash = 0;
    std::string owner;
    std::vector<std::string> calls;
};

struct HallViewModel : ScreenViewModelBase {};
struct HallView : ScreenViewBase<HallViewModel> {};
struct DoorViewModel : PopupViewModelBase {};
struct DoorView : PopupViewBase<DoorViewModel> {};
// Has no view in the interface, so asking for its popup must fail.
struct ViewlessViewModel : PopupViewModelBase {};

KORVATH_DESCRIBE(PurseViewModel) {
    Bindings(type)
        .Data("Cash", &Self::Cash)
        .Data("cash", &Self::Misspelt)
        .Data("Coin", &Self::Coins)
        .Data("Owner", &Self::Owner)
        .Command("Jingle", &Self::Jingle);
}
// The collection bound as Coin finds AddCoin and RemoveCoin here. Both write to the same list as
// Jingle, which shows the order of the calls across them.
KORVATH_DESCRIBE(PurseView) {
    type.Field("Cash", &Self::cash)
        .Field("Owner", &Self::owner)
        .Method("AddCoin",
                [](Self& self, const std::string& coin) { self.calls.push_back("+" + coin); })
        .Method("RemoveCoin",
                [](Self& self, const std::string& coin) { self.calls.push_back("-" + coin); })
        .Method("Jingle", [](Self& self, float, std::string tune) { self.calls.push_back(tune); });
}
KORVATH_DESCRIBE(HallViewModel) {}
KORVATH_DESCRIBE(HallView) {}
KORVATH_DESCRIBE(DoorViewModel) {}
KORVATH_DESCRIBE(DoorView) {}
KORVATH_DESCRIBE(ViewlessViewModel) {}

namespace {

using testing::ElementsAre;

class BindingTest : public EngineTest {};

TEST_F(BindingTest, MarkedMembersReachTheViewUntilItIsDisposed) {
    PurseViewModel model;
    model.Coins.Add("old");
    const Handle<PurseView> view = SceneObject::Create("Purse")->Add<PurseView>();
    // Bound twice, which must not double anything: each call below is still expected once.
    view->Bind(model);
    view->Bind(model);
    EXPECT_EQ(view->cash, 5);
    EXPECT_EQ(view->owner, "Ann");

    model.Cash.SetValue(7);
    model.Owner = "Bo";
    // Without this the view would keep Ann, as a plain member cannot tell that it was changed.
    model.OnPropertyChanged("Owner");
    model.Coins.Add("new");
    model.Coins.Remove("old");
    model.Coins.Clear();
    model.Jingle.Execute(1.0f, "ding");
    view->Dispose();
    model.Cash.SetValue(9);
    model.Jingle.Execute(1.0f, "dong");

    EXPECT_EQ(view->cash, 7);
    EXPECT_EQ(view->owner, "Bo");
    // The coin that was there before binding is not added to the view, and clearing reports no
    // removal of the one still left. The dong after Dispose never arrives.
    EXPECT_THAT(view->calls, ElementsAre("+new", "-old", "ding"));
    EXPECT_THAT(BindUtility::FindUnmatched(TypeOf<PurseView>(), TypeOf<PurseViewModel>()),
                ElementsAre("cash"));
}

TEST_F(BindingTest, ACommandHoldsAMethodOnceAndLetsExceptionsOut) {
    struct Listener : Tracked {
        std::string heard;
        void First() { heard += "1"; }
        void Second(int value) { heard += std::to_string(value); }
    } listener;
    NotifyCommand<int> command;
    command.AddListener(&listener, &Listener::First);
    command.AddListener(&listener, &Listener::Second);
    command.AddListener(&listener, &Listener::First);
    command.Execute(2);
    // Adding First again does not double it but moves it behind Second, so the 2 comes before the
    // 1.
    EXPECT_EQ(listener.heard, "21");

    Subscription failing = command.Subscribe([] { throw std::runtime_error("no"); });
    // The exception passes through Execute to the caller, and the command can still be used once
    // the failing listener is gone.
    EXPECT_THROW(command.Execute(3), std::runtime_error);
    failing.Reset();
    EXPECT_NO_THROW(command.Execute(4));
}

class NavigatorTest : public EngineTest {
protected:
    NavigatorTest() {
        // The purse is listed first but drawn later than the door, so a parent filled in the order
        // of the list would be told apart from a sorted one.
        ContentLibrary::Current().AddText("test_interface", R"({"Canvas": {}, "UIInstaller": {
            "screensParent": "Screens", "popupsParent": "Popups", "componentsConfig": {},
            "screensConfig": {"screens": {"list": [{"HallView": {}}]}},
            "popupsConfig": {"popups": {"list": [{"name": "Purse", "PurseView": {"drawOrder": 2}},
                                                 {"name": "Door", "DoorView": {"drawOrder": 1}}]}}},
            "children": [{"name": "Screens"}, {"name": "Popups"}]})");
        root = Instantiate("test_interface");
        root->Get<UIInstaller>()->InstallBindings(scope);
    }

    // Logs a window's showing as plus and its hiding as minus the name. This works only if the
    // factory hands out the same model that the navigator later shows.
    template <class Model>
    void Record(std::string name) {
        const auto model = scope.Resolve<IWindowModelsFactory>().Build<Model>();
        recording += model->TryShow.Subscribe([this, name] { log.push_back("+" + name); });
        recording += model->Hide.Subscribe([this, name] { log.push_back("-" + name); });
    }

    Container scope;
    Handle<SceneObject> root;
    std::vector<std::string> log;
    // Declared last so that it is destroyed first: the handlers it holds write to the log above.
    Subscriptions recording;
};

TEST_F(NavigatorTest, PopupsAreBuiltOnceInactiveAndInDrawingOrder) {
    auto& popups = scope.Resolve<IPopupProvider>();
    const auto purse = popups.Show<PurseViewModel>();
    popups.Get<DoorViewModel>();
    EXPECT_EQ(popups.Get<PurseViewModel>(), purse);

    SceneObject& parent = *root->Find("Popups");
    ASSERT_EQ(parent.ChildCount(), 2);
    // The door was built after the purse and still comes before it, as its drawing order is lower.
    EXPECT_EQ(parent.Child(1).Name(), "Purse");
    EXPECT_FALSE(parent.Child(1).IsActiveSelf());
    int completions = 0;
    purse->Show.Execute([&] { ++completions; });
    // The window is already shown, so this second request does not complete again and the count
    // stays at 1.
    purse->Show.Execute([&] { ++completions; });
    EXPECT_TRUE(parent.Child(1).IsActiveSelf());
    EXPECT_EQ(completions, 1);

    EXPECT_THAT(
        [&] { popups.Get<ViewlessViewModel>(); },
        testing::ThrowsMessage<std::runtime_error>("Prefab for ViewlessViewModel model not found"));
}

TEST_F(NavigatorTest, RulesRunBeforeTheNewWindowGoingForwardAndAfterItGoingBack) {
    const auto purse = [](WindowActionType type) {
        return TransitionActionList{
            std::make_shared<PopupTransitionAction>("PurseViewModel", type)};
    };
    // Moving from hall to door shows the purse, and moving back hides it.
    NavigatorConfig config{{},
                           {{{"HallViewModel", "DoorViewModel"}, purse(WindowActionType::Show)},
                            {{"DoorViewModel", "HallViewModel"}, purse(WindowActionType::Hide)}}};
    UINavigator navigator(config, scope.Resolve<IWindowProvider>());
    Record<HallViewModel>("hall");
    Record<DoorViewModel>("door");
    Record<PurseViewModel>("purse");

    navigator.Show<HallViewModel>();
    // Showing the window that is already open leaves no trace in the log.
    navigator.Show<HallViewModel>();
    navigator.Show<DoorViewModel>();
    navigator.Back();
    // Only the hall is left by now, so going back once more changes nothing.
    navigator.Back();
    EXPECT_THAT(log, ElementsAre("+hall", "-hall", "+purse", "+door", "-door", "+hall", "-purse"));

    // An anchor view stops the way back: the door stays the last window although the hall was
    // shown before it.
    config.AnchorViews = {"DoorViewModel"};
    UINavigator anchored(config, scope.Resolve<IWindowProvider>());
    anchored.Show<HallViewModel>();
    const auto door = anchored.Show<DoorViewModel>();
    anchored.Back();
    EXPECT_EQ(anchored.GetLastWindow(), door);
}

TEST(TransitionRulesTest, ThereIsOneRuleForEachOfTwentyNineMoves) {
    std::set<std::pair<std::string, std::string>> moves;
    for (const auto& [transition, actions] : GetNavigatorConfig().TransitionActions) {
        // Inserting a pair a second time gives false, so two rules for the same move are caught
        // here, and the total below catches one added or lost.
        EXPECT_TRUE(moves.emplace(transition.From, transition.To).second);
    }
    EXPECT_EQ(moves.size(), 29u);
}

} // namespace
} // namespace korvath
