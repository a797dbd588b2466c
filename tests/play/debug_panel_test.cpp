/*
 * Works the debug panel inside a launched game and checks what its options do to the state the
 * game itself reads. Most tests skip the drawn panel: they look an option up by category and name,
 * call its setter or press callback, let frames run, then ask services, widgets or the hero. A few
 * send keys and pointer clicks instead, to cover opening, closing and hit areas. The list of
 * options changes as the panel opens and closes, so lookups happen at the moment of use, and the
 * order of showing, choosing and pressing matters.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/core/log.h"
#include "engine/debug_panel/debug_panel.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/effects/outline.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "levels/contracts/debug_level_cheat_options.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/services/skill_service.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/game_state_storage.h"
#include "movement/web_points/web_interaction_config.h"
#include "play/whole_game.h"
#include "presentation/effects/effects_pools_manger.h"
#include "presentation/web_strands/web_spawner.h"
#include "services/ads/ads_service.h"
#include "services/analytics/analytics.h"
#include "services/haptics/haptic_playback.h"
#include "services/performance/performance_service.h"
#include "services/sdk/haptics_sdk.h"
#include "skills/traversal/web_swinging_model.h"
#include "support/game/window_test.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/battle/input_popup.h"
#include "units/contracts/combat_manager.h"

namespace korvath {
namespace {

using namespace game_view;
using namespace debug_option;

// Adds to the whole-game fixture the means to reach options by name, to catch logged analytics and
// to click at a raw screen position. Helpers that need no fixture state are static, so captureless
// lambdas, such as those in the switch table, can call them.
struct DebugPanelTest : WholeGameTest {
    static DebugPanel& Panel() { return Engine::Get<DebugPanel>(); }

    // `Control` must be the very alternative the option holds. std::get throws for another one, so
    // asking for a Flag where a Button is registered ends the test just as a missing name does.
    template <class Control>
    static Control Option(std::string_view category, std::string_view name) {
        for (const DebugOption& option : Panel().Options()) {
            if (option.category == category && option.name == name) {
                // Returned by value, so the caller's control stays usable after the panel drops or
                // rebuilds its list.
                return std::get<Control>(option.control);
            }
        }
        // Reached when no option matches both strings; the message carries the name but not the
        // category.
        throw std::out_of_range(std::string(name));
    }

    // Calls the button's callback directly, so it works with the panel hidden too. No frame runs
    // here: an effect that takes time needs RunFor, RunUntil or AwaitState from the caller.
    static void Press(std::string_view category, std::string_view name) {
        Option<debug_option::Button>(category, name).press();
    }

    // Displays hand out text, so a caller after a number has to parse it, as is done for the
    // performance score.
    static std::string Shown(std::string_view category, std::string_view name) {
        return Option<Display>(category, name).get();
    }

    /// The analytics events echoed to the log while `act` runs.
    static std::vector<std::string> EchoedEvents(const std::function<void()>& act) {
        // Declared before the subscription and so destroyed after it, which keeps the listener
        // from writing into a dead vector.
        std::vector<std::string> lines;
        const Subscription listening = Log::Listen([&](LogLevel, std::string_view line) {
            if (line.starts_with("[AppAnalyticsEvent]")) {
                lines.emplace_back(line);
            }
        });
        // Listening covers just this call. An event logged some frames later is caught only if
        // `act` runs those frames itself, as the advertisement test does.
        act();
        return lines;
    }

    /// Whether the game saw anything of it.
    bool Click(Vec2 position) {
        Input& input = Engine::Get<Input>();
        input.SendPointer({MousePointerId, PointerPhase::Down, position});
        input.SendPointer({MousePointerId, PointerPhase::Up, position});
        // Down and up are both queued before this one step, and PointerEvents is read straight
        // after it, because the further frames run below may bring a different set of events.
        Step();
        const bool reachedTheGame = !input.PointerEvents().empty();
        RunFor(0.1f);
        return reachedTheGame;
    }
};

// The same stretch of screen is clicked before and after opening, so the difference comes from the
// panel. Positions count up from the bottom edge: the button at 651 lies 27 below its header at
// 678.
TEST_F(DebugPanelTest, OpensWithF1AndKeepsItsClicksFromTheGame) {
    LaunchToBattle();
    bool pressed = false;
    Panel().Add({"A first category", 0, "Press me", debug_option::Button{[&] { pressed = true; }}});
    EXPECT_TRUE(Click({100, 680}));

    Engine::Get<Input>().SendKey(Key::F1, true);
    RunFor(0.1f);
    ASSERT_TRUE(Panel().IsVisible());
    EXPECT_FALSE(Click({100, 678})) << "the category's header";
    EXPECT_FALSE(Click({30, 651})) << "the button below it";
    EXPECT_TRUE(pressed);
    // A point beside the panel still belongs to the game while the panel is up; it may swallow
    // only the clicks that land on it.
    EXPECT_TRUE(Click({900, 400}));
}

TEST_F(DebugPanelTest, TheSwitchThatWaivesTheChargeShowsTheFinisherReadyAndTheBarFull) {
    LaunchToBattle();
    // Lit means that the last piece of the bar has full alpha. A missing widget counts as not lit,
    // so it is the EXPECT_TRUE after the switch that shows the widget exists.
    const auto barIsLit = [] {
        const Handle<SceneObject> last = WindowTest::Widget("Power4/Charge");
        return last && last->Get<Image>()->color.a >= 1.0f;
    };
    ASSERT_TRUE(WindowTest::Widget("Ultimate"));
    ASSERT_FALSE(WindowTest::Widget("Ultimate/Ready"));
    ASSERT_FALSE(barIsLit());
    // With no blow struck since, so that nothing but the switch changes.
    Option<Flag>("Characters", "Unlimited Power Attack").set(true);
    RunFor(0.1f);
    EXPECT_TRUE(WindowTest::Widget("Ultimate/Ready"));
    EXPECT_GE(WindowTest::Widget("Ultimate/Charge")->Get<Image>()->fillAmount, 1.0f);
    EXPECT_TRUE(barIsLit());

    // Readiness came from the waived charge alone, so turning the switch off has to take it back
    // within a few frames.
    Option<Flag>("Characters", "Unlimited Power Attack").set(false);
    RunFor(0.1f);
    EXPECT_FALSE(WindowTest::Widget("Ultimate/Ready"));
    EXPECT_FALSE(barIsLit());
}

TEST_F(DebugPanelTest, ASectionLeftOpenIsOpenWhenThePanelIsShownAgain) {
    LaunchToBattle();
    int presses = 0;
    Panel().Add({"A first category", 0, "Press me", debug_option::Button{[&] { ++presses; }}});
    // Releases the key as well as pressing it, because the toggles follow one another and a key
    // still held might not count as a new press.
    const auto toggle = [&] {
        Engine::Get<Input>().SendKey(Key::F1, true);
        RunFor(0.1f);
        Engine::Get<Input>().SendKey(Key::F1, false);
        RunFor(0.1f);
    };
    toggle();
    ASSERT_TRUE(Panel().IsVisible());
    Click({100, 678});
    Click({30, 651});
    ASSERT_EQ(presses, 1) << "the section did not open";
    toggle();
    ASSERT_FALSE(Panel().IsVisible());
    toggle();
    // The header is not clicked this time, so the button can be hit here only if the section
    // stayed open while the panel was hidden.
    Click({30, 651});
    EXPECT_EQ(presses, 2) << "the section was shut again";
}

TEST_F(DebugPanelTest, GrantsCashSkillsAndLevels) {
    LaunchToBattle();
    // The skill choice is listed only while the panel is shown, so it has to be open before
    // "Select Skill" is looked up.
    Panel().SetVisible(true);
    const int cash = CashAmount();
    Press("Cash", "Add +100000");
    EXPECT_EQ(CashAmount(), cash + 100000);

    // Counts for Vornik by name, while the panel lists the skills of the selected hero. The
    // figures below therefore rely on him being the hero a new game starts with.
    const auto owned = [] {
        return Resolve<ISkillService>().GetObtainedSkills(CharacterId("Vornik")).size();
    };
    Press("Skills", "Unlock All");
    EXPECT_EQ(owned(), 13u);
    // Lock works on the skill chosen just before it, so the choice comes first: 13 owned less
    // WebShot leaves 12.
    Option<Choice>("Skills", "Select Skill").set("WebShot");
    Press("Skills", "Lock");
    EXPECT_EQ(owned(), 12u);
    Press("Skills", "Lock All");
    EXPECT_EQ(owned(), 0u);

    // The switch makes the finisher free by bringing the power it asks for down to 0, which is
    // also how the switch table further down detects it.
    Option<Flag>("Characters", "Unlimited Power Attack").set(true);
    EXPECT_EQ(Resolve<IAttackPowerConfiguration>().AttackPowerForUltimate(), 0);

    Panel().SetVisible(false);
    // The field and the jump are two steps: the button uses the number set before it.
    Option<Number<int>>("Campaign", "Level").set(4);
    Press("Campaign", "Set Level");
    RunFor(1.0f);
    ReachBattle();
    EXPECT_EQ(LevelNumber(), 4);
    Press("Player", "KillPlayer");
    RunFor(0.1f);
    EXPECT_TRUE(Hero()->Has(attr::Dead));
}

// A tester who dies in the fight can still skip it: the order wins the level from the dialog too.
TEST_F(DebugPanelTest, CompletingTheLevelWinsItAlsoWhileTheKnockedOutDialogIsUp) {
    LaunchToBattle();
    Press("Player", "KillPlayer");
    ASSERT_TRUE(RunUntil([] { return IsShown("Retry"); }, 6.0f));
    ASSERT_EQ(StateName(), "ContinueGameState");
    Press("Campaign", "Complete Current Level");
    // Waiting for this state shows that the order led to a win. A mere retry would also come back
    // to a battle, but with the level still at 1 instead of 2.
    AwaitState("GameCompleteState");
    ReachBattle();
    EXPECT_EQ(LevelNumber(), 2);
    // The win was ordered while the hero lay dead, and that death must not carry over into the
    // next level.
    EXPECT_FALSE(Hero()->IsDyingOrDead());
}

TEST_F(DebugPanelTest, TheDebugLevelSpawnsTheChosenEnemies) {
    LaunchToBattle();
    Option<Flag>("Debug Level", "IsEnabled").set(true);
    Press("Debug Level", "Remove Enemy");
    // Type and count live in a category of their own, and "Add Enemy" takes what is chosen there,
    // so both are set before it is pressed.
    Option<Choice>("Debug Level Enemies", "Enemy").set("Club");
    Option<Number<int>>("Debug Level Enemies", "Count").set(4);
    Press("Debug Level", "Add Enemy");
    // Ending the running fight brings on the next one, which is where the debug level's enemies
    // are looked for.
    Press("Campaign", "Complete Current Level");
    RunFor(1.0f);
    ReachBattle();
    RunFor(3.0f);
    // Four of the five are the ones added above, so the figure counts on one more enemy standing
    // beside them. The three seconds before it give them time to appear.
    EXPECT_EQ(LivingEnemies().size(), 5u);
}

TEST_F(DebugPanelTest, EachSwitchTurnsWhatTheGameReads) {
    LaunchToBattle();
    // Held by reference, so the lambdas below read the live settings; a copy would keep showing
    // the values from before the switch was turned.
    const auto& web = Resolve<WebInteractionConfig>();
    const auto& swing = Resolve<SwingDebugSettings>();
    const HapticPlayback::DebugSwitches& haptics = HapticPlayback::Switches();
    const struct {
        const char* category;
        const char* name;
        // Asks the side that uses the setting and not the option's own getter. An option whose get
        // and set agree with each other but reach nothing else would fail here.
        std::function<bool()> seenByTheGame;
    } switches[] = {
        {"Characters", "Unlimited Power Attack",
         [] { return Resolve<IAttackPowerConfiguration>().AttackPowerForUltimate() == 0; }},
        {"Analytics", "Log Events",
         [] {
             // This switch is seen through its effect: an event is sent at each check, and an
             // echoed line in the log means that it is on.
             return !EchoedEvents([] { Analytics::DebugPanelVisibilityChanged(true); }).empty();
         }},
        {"Web Config", "Always Use Wall Closest Point",
         [&] { return web.alwaysFindWallClosestPoint; }},
        {"Web Config", "Is Web Visible", [] { return Resolve<IWebSpawner>().IsWebVisible(); }},
        {"Web Config", "Ideal Swinging Point Fallback Enabled",
         [&] { return web.isIdealSwingingPointFallbackEnabled; }},
        {"Web Config", "Always Use Ideal Swinging Point",
         [&] { return web.alwaysUseIdealSwingingPoint; }},
        {"Web Config", "Use Movement Joystick Direction",
         [&] { return web.useMovementJoystickDirection; }},
        {"Swing Config", "ApplyFloorForce", [&] { return swing.ApplyFloorForce; }},
        {"Swing Config", "ApplyBuildingForce", [&] { return swing.ApplyBuildingForce; }},
        {"Swing Config", "ApplyGravity", [&] { return swing.ApplyGravity; }},
        {"Swing Config", "ApplyTensionForce", [&] { return swing.ApplyTensionForce; }},
        {"Swing Config", "UpdateRopeLength", [&] { return swing.UpdateRopeLength; }},
        {"Features", "Is Joystick Static",
         [] { return Resolve<IGameFeaturesConfiguration>().IsStaticJoystickEnabled(); }},
        {"Haptic", "Play Emphasis", [&] { return haptics.PlayEmphasis; }},
        {"Haptic", "Play Constant", [&] { return haptics.PlayConstant; }},
        {"Debug Level", "IsEnabled",
         [] { return Resolve<IDebugLevelCheatOptions>().IsDebugLevelEnabled(); }},
    };
    for (const auto& each : switches) {
        SCOPED_TRACE(each.name);
        const Flag flag = Option<Flag>(each.category, each.name);
        const bool first = flag.get();
        // The opposite value comes first and the original last. Each switch thus really changes
        // whatever its default, and ends as it began, so it cannot disturb the rows after it. One
        // that starts false goes true, then false.
        for (const bool value : {!first, first}) {
            flag.set(value);
            EXPECT_EQ(flag.get(), value);
            EXPECT_EQ(each.seenByTheGame(), value);
        }
    }
}

TEST_F(DebugPanelTest, EachNumberSetsWhatTheGameReadsWithinItsRange) {
    LaunchToBattle();
    const struct {
        const char* category;
        const char* name;
        // Held as float for whole and fractional options alike. The whole numbers used here, such
        // as 2.0f, survive the cast to int and back unchanged, which the exact comparisons below
        // need.
        float value;
        std::pair<float, float> range; ///< Both 0 for none.
        std::function<float()> seenByTheGame;
    } numbers[] = {
        {"Web Config",
         "Joystick Direction Max Angle",
         35.0f,
         {},
         [] { return Resolve<WebInteractionConfig>().joystickDirectionMaxAngle; }},
        {"Haptic",
         "Amplitude Level",
         1.5f,
         {0.0f, 2.0f},
         [] { return Engine::Get<HapticsSdk>().outputLevel; }},
        {"Haptic",
         "Frequency Shift",
         -0.5f,
         {-1.0f, 1.0f},
         [] { return HapticPlayback::Switches().FrequencyShift; }},
        {"Haptic",
         "Constant Duration",
         4.0f,
         {0.0f, 10.0f},
         [] { return HapticPlayback::Switches().ConstantDuration; }},
        {"Input",
         "Joystick Position X",
         120.0f,
         {},
         [] { return Resolve<IGameSettingsConfiguration>().JoystickPosition().x; }},
        {"Input",
         "Joystick Position Y",
         90.0f,
         {},
         [] { return Resolve<IGameSettingsConfiguration>().JoystickPosition().y; }},
        {"Input",
         "SkillsViewVariant",
         2.0f,
         {0.0f, 2.0f},
         [] { return float(Resolve<IGameSettingsConfiguration>().SkillsViewVariant()); }},
        {"Quality Settings",
         "Engine Quality Level",
         1.0f,
         {0.0f, 2.0f},
         [] { return float(Engine::Get<GraphicsQuality>().preset); }},
    };
    for (const auto& each : numbers) {
        SCOPED_TRACE(each.name);
        // Goes through the list by hand because the type of number differs from row to row, while
        // Option needs it at compile time. A row without a matching option sets nothing and is
        // caught by the check after the loop, provided that its value differs from the default.
        for (const DebugOption& option : Panel().Options()) {
            if (option.category != each.category || option.name != each.name) {
                continue;
            }
            std::visit(
                [&](const auto& control) {
                    // std::visit compiles this lambda for every kind of control, and some have no
                    // `min`. The constexpr test keeps the numeric code out of those and turns them
                    // into a failure at run time.
                    if constexpr (requires { control.min; }) {
                        using T = decltype(control.min);
                        // An empty pair in the table means that no limits are checked. A range
                        // such as 0 to 2 still differs from it by its second number.
                        if (each.range != std::pair(0.0f, 0.0f)) {
                            EXPECT_EQ(control.min, T(each.range.first));
                            EXPECT_EQ(control.max, T(each.range.second));
                        }
                        control.set(T(each.value));
                        EXPECT_EQ(control.get(), T(each.value));
                    } else {
                        ADD_FAILURE() << "not a number";
                    }
                },
                option.control);
        }
        // Compared exactly, which works because the value is only stored and passed on, never
        // computed with.
        EXPECT_EQ(each.seenByTheGame(), each.value);
    }

    // The battle's controls take them up when they are next shown.
    Option<Flag>("Features", "Is Joystick Static").set(true);
    // Going to the settings and back hides the battle's controls and shows them again, which is
    // what makes them take up the new values.
    Tap("Settings");
    Tap("Back");
    RunFor(0.5f);
    // A freshly built model shows what the view would be given. The 120 and 90 set through the
    // table arrive as one position, and the variant number 2 arrives as Orbalt.
    const auto controls = Resolve<IWindowModelsFactory>().Build<InputPopupViewModel>();
    EXPECT_TRUE(controls->IsJoystickStatic.Value());
    EXPECT_EQ(controls->JoystickPosition.Value(), Vec2(120.0f, 90.0f));
    EXPECT_EQ(controls->CurrentSkillsViewVariantName.Value(), SkillsViewVariantName::Orbalt);
}

TEST_F(DebugPanelTest, QualityButtonsChangeTheDrawingAndTheFrameRate) {
    LaunchToBattle();
    const struct {
        const char* name;
        QualityLevel level;
    } levels[] = {
        {"Low", QualityLevel::Low}, {"Medium", QualityLevel::Medium}, {"High", QualityLevel::High}};
    // Each button must change both the level kept in the game state and the engine's preset. The
    // preset is compared with what the performance service reports at that moment, so the settings
    // behind a level can be retuned without touching this test.
    for (const auto& each : levels) {
        Press("Quality", each.name);
        EXPECT_EQ(Resolve<IGameStateStorage>().Get().QualityLevel, each.level) << each.name;
        EXPECT_EQ(
            Engine::Get<GraphicsQuality>().preset,
            GraphicsPreset(
                Resolve<IPerformanceService>().CurrentPerformanceSettings().EngineQualityLevel))
            << each.name;
    }
    // std::stof throws on text that does not begin with a number, so an empty or worded score
    // fails here too.
    EXPECT_GT(std::stof(Shown("Quality", "Performance Score")), 0.0f);

    const struct {
        const char* name;
        int framesPerSecond;
    } rates[] = {{"Set Low FPS", 30}, {"Set Medium FPS", 45}, {"Set High FPS", 60}};
    for (const auto& each : rates) {
        Press("Quality Settings", each.name);
        EXPECT_EQ(Engine::Get<Screen>().targetFrameRate, each.framesPerSecond) << each.name;
    }

    // The handle is kept across both presses, so the same component has to go off and come back
    // on; a replacement would not satisfy the checks.
    const Handle<Outline> heroOutline = Hero()->Transform().GetInChildren<Outline>();
    ASSERT_TRUE(heroOutline);
    Press("Quality Settings", "Disable Outline");
    EXPECT_FALSE(heroOutline->IsEnabled());
    Press("Quality Settings", "Enable Outline");
    EXPECT_TRUE(heroOutline->IsEnabled());

    // Looks at the settings alone, while `hazeShows` looks at an effect in the scene; the switch
    // has to reach both.
    const auto hasDistortion = [] {
        return Resolve<IPerformanceService>().CurrentPerformanceSettings().ActiveShaders.contains(
            "distortion");
    };
    // The heat haze of a blast has the shader that the switch is about.
    const auto hazeShows = [] {
        // Plays the blast anew on each call, so what counts is how an effect started after the
        // switch looks, not one already in the air.
        const Handle<EffectPoolableElement> blast =
            Resolve<EffectsPoolsManger>().PlayAt("explosionEffect", Hero()->Position());
        const Handle<SceneObject> haze = blast->Object().Find("Haze");
        // The haze can be hidden through its object, or a parent of it, being inactive, or through
        // its renderer being off. It shows only if neither is the case.
        return haze->IsActiveInHierarchy() && haze->Get<Renderer>()->IsEnabled();
    };
    Press("Quality Settings", "Disable Distortion");
    EXPECT_FALSE(hasDistortion());
    EXPECT_FALSE(hazeShows());
    Press("Quality Settings", "Enable Distortion");
    EXPECT_TRUE(hasDistortion());
    EXPECT_TRUE(hazeShows());
}

TEST_F(DebugPanelTest, AdvertisementsAreWatchedAtTheirOwnPlacementOrSkipped) {
    LaunchToBattle();
    IAdsService& ads = Resolve<IAdsService>();
    ASSERT_TRUE(RunUntil([&] { return ads.IsRewardedReady() && ads.IsInterstitialReady(); }));
    // Half a second passes inside the listener, so a start event logged some frames after the
    // press is still caught.
    const auto watching = [this](const char* category) {
        return EchoedEvents([&] {
            Press(category, "Watch");
            RunFor(0.5f);
        });
    };
    // Both parts must stand in the same line: the start of an advertisement, and the placement
    // that belongs to the panel.
    const auto started = testing::Contains(
        testing::AllOf(testing::HasSubstr("AdWatchStarted"), testing::HasSubstr("CheatMenu")));
    EXPECT_THAT(watching("Interstitial Ad"), started);
    // Gives the first advertisement time to run out before the next is asked for; readiness is
    // then awaited again, since the first check was made before anything was shown.
    RunFor(10.0f);
    ASSERT_TRUE(RunUntil([&] { return ads.IsRewardedReady(); }));
    EXPECT_THAT(watching("Rewarded Ad"), started);
    RunFor(10.0f);

    // Skipped, the reward is given at once.
    Option<Flag>("Rewarded Ad", "Is Disabled").set(true);
    bool isEarned = false;
    // No frame runs between this call and the check, so the reward has to arrive within the call.
    // The placement is one other than the panel's own, which shows that the switch reaches beyond
    // the "Watch" button.
    ads.ShowRewarded({}, [&](const std::string&) { isEarned = true; }, {}, {}, "Revive");
    EXPECT_TRUE(isEarned);
}

TEST_F(DebugPanelTest, TheEntryButtonCountsTheErrorsSinceThePanelWasLastOpenAndOpensIt) {
    LaunchToBattle();
    Panel().SetVisible(true);
    Press("Error Notification", "Enable");
    EXPECT_TRUE(Panel().isEntryButtonEnabled && Panel().isErrorBadgeEnabled);
    EXPECT_EQ(Shown("Error Notification", "Is Enabled"), "True");
    // Closed before the errors are logged, because the badge counts those that came after the
    // panel was last open.
    Panel().SetVisible(false);
    RunFor(0.1f);
    Log::Error("something broke");
    Log::Error("and again");
    // Takes the two expected errors out of the fixture's list. The panel keeps a count of its own,
    // which still reads 2 afterwards.
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_EQ(Panel().UnseenErrors(), 2);

    // The button sits at the foot of the screen, in the middle.
    EXPECT_FALSE(Click({Engine::Get<Screen>().Size().x / 2.0f, 12.0f}));
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_EQ(Panel().UnseenErrors(), 0);
    Press("Error Notification", "Disable");
    EXPECT_FALSE(Panel().isErrorBadgeEnabled);
    EXPECT_EQ(Shown("Error Notification", "Is Enabled"), "False");
}

TEST_F(DebugPanelTest, DebugInfoNamesTheWindowsWhileItRefreshes) {
    LaunchToBattle();
    Press("Debug Info", "Enable Auto Refresh");
    EXPECT_EQ(Shown("Debug Info", "Is Auto Refresh Enabled"), "True");
    Tap("Skills");
    // Leaves time for a refresh, as the names are updated at intervals and not at the moment the
    // window changes.
    RunFor(1.0f);
    EXPECT_EQ(Shown("Debug Info", "Current View"), "SkillsScreenViewMediator");
    EXPECT_EQ(Shown("Debug Info", "Previous View"), "BattleScreenViewMediator");
    Press("Debug Info", "Disable Auto Refresh");
    EXPECT_EQ(Shown("Debug Info", "Is Auto Refresh Enabled"), "False");
    // With refreshing off the display keeps its last text: the battle screen is back, yet the
    // skills screen is still named.
    Tap("Back");
    RunFor(1.0f);
    EXPECT_EQ(Shown("Debug Info", "Current View"), "SkillsScreenViewMediator") << "not refreshed";
}

TEST_F(DebugPanelTest, TheSkillListIsThatOfTheHeroSelectedAsThePanelOpens) {
    LaunchToBattle();
    Panel().SetVisible(true);
    Option<Choice>("Skills", "Select Skill").set("WebShot");
    // Closed before the hero changes, because the list is made for whoever is selected as the
    // panel opens.
    Panel().SetVisible(false);
    Press("Characters", "Unlock All");
    ASSERT_TRUE(Resolve<ICharactersProvider>().TrySelectCharacter(CharacterId("Zeffa")));

    Panel().SetVisible(true);
    const Choice skills = Option<Choice>("Skills", "Select Skill");
    EXPECT_EQ(skills.names.front(), "ZeffaEvasion");
    EXPECT_EQ(skills.get(), "ZeffaEvasion") << "the other hero's choice does not carry over";
    // Counts by name over all categories. Exactly one must be there after the second opening, so
    // the earlier hero's choice was removed and not merely joined by a new one.
    EXPECT_EQ(
        std::ranges::count(Panel().Options(), std::string("Select Skill"), &DebugOption::name), 1);
    Panel().SetVisible(false);
    EXPECT_EQ(
        std::ranges::count(Panel().Options(), std::string("Select Skill"), &DebugOption::name), 0);

    // Every hero's list holds just the skills of his tree, his evasion first.
    for (const CharacterId& hero : Resolve<ICharacterConfiguration>().GetAllCharacters()) {
        SCOPED_TRACE(hero.ToString());
        ASSERT_TRUE(Resolve<ICharactersProvider>().TrySelectCharacter(hero));
        Panel().SetVisible(true);
        // The names are copied out before the panel closes, since the option leaves the list with
        // it.
        std::vector<std::string> listed = Option<Choice>("Skills", "Select Skill").names;
        Panel().SetVisible(false);
        // Checked before the sorting below, which destroys the order in which the panel lists the
        // skills.
        EXPECT_TRUE(listed.front().ends_with("Evasion"));
        std::vector<std::string> tree;
        for (const SkillId& skill : Resolve<ISkillConfiguration>().GetAllSkills(hero)) {
            tree.push_back(skill.ToString());
        }
        // With both sides sorted only the contents count; a missing, foreign or doubled skill
        // still makes the two lists differ.
        std::ranges::sort(listed);
        std::ranges::sort(tree);
        EXPECT_EQ(listed, tree);
    }
}

TEST_F(DebugPanelTest, ProgressButtonsGoThroughTheSavedGame) {
    LaunchToBattle();
    const int cash = CashAmount();
    Option<Number<int>>("Cash", "Value").set(250);
    Press("Cash", "Add");
    EXPECT_EQ(CashAmount(), cash + 250);

    Press("Characters", "Unlock All");
    EXPECT_EQ(Resolve<ICharactersProvider>().ObtainedCharacters().size(),
              Resolve<ICharacterConfiguration>().GetAllCharacters().size());

    Panel().SetVisible(true);
    Option<Choice>("Skills", "Select Skill").set("YankEnemy");
    Press("Skills", "Unlock");
    EXPECT_TRUE(Resolve<ISkillService>().IsObtained(CharacterId("Vornik"), SkillId("YankEnemy")));
    Panel().SetVisible(false);

    // The level field never goes below the level reached.
    Press("Campaign", "Complete Current Level");
    ReachBattle();
    EXPECT_EQ(LevelNumber(), 2);
    // Asking for level 1 with level 2 reached reads back as 2, so "Set Level" below has no level
    // to complete.
    Option<Number<int>>("Campaign", "Level").set(1);
    EXPECT_EQ(Option<Number<int>>("Campaign", "Level").get(), 2);
    // The handle turns false once its unit is gone, which is how the test tells a rebuilt fight
    // from one that merely went on at the same level.
    const Handle<IUnit> before = Hero();
    Press("Campaign", "Set Level");
    ReachBattle();
    EXPECT_EQ(LevelNumber(), 2) << "nothing to complete";
    EXPECT_FALSE(before) << "yet the fight was left for the lobby";

    // Taken anew, as the earlier handle is already dead. The restart has to replace this hero too,
    // yet leave the level at 2.
    const Handle<IUnit> hero = Hero();
    Press("Campaign", "Restart Level");
    ReachBattle();
    EXPECT_FALSE(hero);
    EXPECT_EQ(LevelNumber(), 2);

    // Reset forgets the saved game; closed before anything saves again, the next run is new.
    Press("Reset Game", "Reset");
    Launch();
    ReachBattle();
    EXPECT_EQ(LevelNumber(), 1);
    // Together with level 1 this undoes both the completed level and "Unlock All" from above; one
    // character is what a new game owns.
    EXPECT_EQ(Resolve<ICharactersProvider>().ObtainedCharacters().size(), 1u);
}

TEST_F(DebugPanelTest, NoOptionFailsInAFight) {
    LaunchToBattle();
    Panel().SetVisible(true);
    // The options run one after another in the same game, so each meets whatever the earlier ones
    // left behind, including flags that stay flipped.
    for (const DebugOption& option : Panel().Options()) {
        SCOPED_TRACE(option.name);
        if (const auto* button = std::get_if<debug_option::Button>(&option.control)) {
            button->press();
        } else if (const auto* flag = std::get_if<Flag>(&option.control)) {
            flag->set(!flag->get());
        } else if (const auto* number = std::get_if<Number<int>>(&option.control)) {
            // Tries 1, moved into the option's own limits, so a minimum of 2 gives 2. Choices,
            // displays and fractional numbers match no branch and merely get their tenth of a
            // second.
            number->set(std::clamp(1, number->min, number->max));
        }
        RunFor(0.1f);
        // Taking the errors after each option empties the list, so a failure is laid to the option
        // named in the trace.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

} // namespace
} // namespace korvath
