/*
 * Runs the whole game through start-up, victories, deaths, revives, restarts and the pause menu,
 * and checks which state, level and hero come out. Each test launches to the battle, brings about
 * one turn of events and then waits for a state or the next fight. Handles taken beforehand tell a
 * hero or level that was kept from one that was replaced, since a handle turns empty when its
 * object is gone. FrameStrip adds a check of the drawn picture itself.
 */
#include "drive/bot/window_presser.h"
#include "drive/hands.h"
#include "engine/assets/image_data.h"
#include "engine/canvas/canvas_element.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "game_flow/game.h"
#include "game_flow/game_signal_bus.h"
#include "game_flow/game_state_machine.h"
#include "game_flow/states/restart_level_state.h"
#include "levels/game_factory.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/services/character_service.h"
#include "movement/web_points/web_handles.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "services/timing/running_time_logger.h"
#include "support/engine/picture_difference.h"
#include "ui/views/system/fade_popup.h"
#include "units/contracts/combat_manager.h"
#include "units/factory/unit_preset.h"
#include "units/health/death_handler.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using namespace game_view;
using GameSmokeTest = WholeGameTest;
using GameFlowTest = WholeGameTest;

std::vector<std::string> Marks() {
    std::vector<std::string> marks;
    for (const auto& [key, milliseconds] : RunningTimeLogger::GetEvents()) {
        // Drops the prefix up to the first underscore. A key without one stays whole, because npos
        // + 1 wraps round to 0.
        marks.push_back(key.substr(key.find('_') + 1));
    }
    return marks;
}

/// The pictures that the player is shown, one a frame, wherever the cover of a restart lets any of
/// the city through: the hero must be in each, drawn as the game left him, or it says where he was
/// not.
struct FrameStrip {
    Display display{WindowSettings{.size = {256, 144}, .offscreen = true}};
    // Pictures judged so far, not counting covered ones. It also numbers the pictures in the
    // messages of Look.
    int shown = 0;
    std::vector<std::string> withoutHim;

    // How opaque the cover is, from 0 to 1. A popup that is missing, inactive or without a canvas
    // group counts as no cover at all.
    static float Cover() {
        const Handle<FadePopupView> fade = World::Current().FindFirst<FadePopupView>();
        if (!fade || !fade->Object().IsActiveInHierarchy()) {
            return 0.0f;
        }
        const Handle<CanvasGroup> group = fade->Object().Get<CanvasGroup>();
        return group ? group->alpha : 0.0f;
    }

    /// Whether taking his figure out of the picture changes a few pixels or more.
    bool ShowsHim(IUnit& hero) {
        const std::vector<Handle<Renderer>> figure = hero.Transform().GetAllInChildren<Renderer>();
        const ImageData as = display.Screenshot();
        // Each part's own setting is kept and put back, because the revival's blink switches parts
        // off too. If he is blinked out already, both pictures come out alike and he counts as not
        // shown.
        std::vector<bool> wasOn;
        for (const Handle<Renderer>& part : figure) {
            wasOn.push_back(part->IsEnabled());
            part->SetEnabled(false);
        }
        const ImageData without = display.Screenshot();
        for (std::size_t index = 0; index < figure.size(); ++index) {
            figure[index]->SetEnabled(wasOn[index]);
        }
        return ChangedPixels(as, without, 24) >= 12;
    }

    /// Whether the picture shows him; nothing while it is covered.
    std::optional<bool> Sees() {
        // An empty result means that there was nothing to judge, which differs from a picture
        // without him.
        if (Cover() > 0.99f) {
            return std::nullopt;
        }
        ++shown;
        const Handle<IUnit> hero = Hero();
        // What shows through the cover: the picture behind it.
        const Handle<FadePopupView> fade = World::Current().FindFirst<FadePopupView>();
        const Handle<CanvasGroup> group = fade ? fade->Object().Get<CanvasGroup>() : nullptr;
        // The cover is taken off for the two screenshots, since a half-opaque one would weaken the
        // difference that he makes. It is put back before the game runs on, so the fade itself is
        // not disturbed.
        const float cover = group ? std::exchange(group->alpha, 0.0f) : 0.0f;
        // Having no hero at all counts as a picture without him.
        const bool isSeen = hero && ShowsHim(*hero);
        if (group) {
            group->alpha = cover;
        }
        return isSeen;
    }

    void Look(std::string_view where) {
        // An empty optional does not equal false, so covered pictures are not reported.
        if (Sees() == false) {
            withoutHim.push_back(fmt::format("{} picture {} in {}", where, shown, StateName()));
        }
    }
};

TEST_F(GameFlowTest,
       NoPictureGoesWithoutTheHeroWhenANewHeroTakesTheNextLevelOrAfterARevivalOrARetry) {
    LaunchToBattle();
    JumpOffThePerch();
    // The second character in the configuration; at() throws if there is only one. He is selected
    // during the fight and takes over with the next level.
    const CharacterId second = Resolve<ICharacterConfiguration>().GetAllCharacters().at(1);
    Resolve<ICharacterService>().Obtain(second);
    Resolve<ICharacterService>().Select(second);
    KillAllEnemies();

    FrameStrip strip;
    Hands hands;
    WindowPresser windows(hands);
    int fighting = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition does the playing as well: whenever it is asked, it presses through the
            // reward windows and moves the hands on. Pictures are judged only in the two states
            // named below.
            windows.Play();
            hands.Advance();
            if (StateName() == "ContinueMissionState" || StateName() == "GameLoopState") {
                strip.Look("next_level");
            }
            // Counts the frames of fighting with no press under way, without starting again after
            // a break. The wait ends at the 21st, so the new hero is watched for a while in his
            // first fight too.
            fighting += IsFighting() && !hands.IsPointing() ? 1 : 0;
            return fighting > 20;
        },
        90.0f));
    // Makes sure that the pictures above were of the new hero and not of the old one.
    ASSERT_EQ(Hero()->Stats().Preset()->id, second.ToString());

    // The revived hero blinks while nothing can hurt him. He shows at once, and each blink is
    // short: no longer than half a wave at its slowest rate of 15 a second.
    KillHero();
    Tap("Revive");
    ASSERT_TRUE(RunUntil([] { return IsShown("CloseAd"); }));
    std::vector<bool> revived;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Judging starts once the ad is closed and the game loop is back, and goes on until he
            // can be hurt again.
            if (IsShown("CloseAd") || StateName() != "GameLoopState") {
                return false;
            }
            if (const std::optional<bool> isSeen = strip.Sees()) {
                revived.push_back(*isSeen);
            }
            return !Hero()->Has(attr::Invulnerable);
        },
        30.0f));
    // An assertion that stops the test, as the next line reads the first ten entries.
    ASSERT_GT(revived.size(), 100u);
    EXPECT_THAT(std::vector(revived.begin(), revived.begin() + 10), testing::Each(true));
    int run = 0;
    int longestRun = 0;
    for (const bool isSeen : revived) {
        // Counts the pictures in a row without him. Seen, not, not, seen, not gives a longest run
        // of 2.
        run = isSeen ? 0 : run + 1;
        longestRun = std::max(longestRun, run);
    }
    // At 15 radians a second, half a wave lasts pi / 15, about 0.21 s, which is 12.6 frames at 60
    // frames a second.
    EXPECT_LE(longestRun, 13);
    // At least two fifths must show him: 80 pictures of 200.
    EXPECT_GE(std::ranges::count(revived, true), int(revived.size()) * 2 / 5);

    KillHero();
    Tap("Retry");
    // The count stands above 20 from the first wait, and would end this one at once if it were not
    // reset.
    fighting = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            strip.Look("retry");
            fighting += StateName() == "GameLoopState" ? 1 : 0;
            return fighting > 20;
        },
        30.0f));
    EXPECT_GT(strip.shown, 40);
    EXPECT_THAT(strip.withoutHim, testing::IsEmpty());
}

TEST_F(GameSmokeTest, BootsIntoTheFirstLevel) {
    LaunchToBattle();
    RunFor(1.0f);
    EXPECT_EQ(LevelNumber(), 1);
    EXPECT_TRUE(Hero()->IsActive());
    EXPECT_FALSE(LivingEnemies().empty());
}

TEST_F(GameFlowTest, StartUpWritesItsMarksInOrder) {
    // The list below must match in full and in order, so a mark added to or dropped from start-up
    // has to be changed there too.
    LaunchToBattle();
    // The first scene has loaded once its installers have run; the game starts after that.
    EXPECT_THAT(
        Marks(),
        testing::ElementsAre(
            "AfterAssembliesLoaded", "BeforeSplashScreen", "BeforeSceneLoad",
            "GlobalInstaller.Begin", "GlobalInstaller.End", "CameraManagerInstaller.Begin",
            "CameraManagerInstaller.End", "ServicesInstaller.Begin", "ServicesInstaller.End",
            "UIInstaller.Begin", "UIInstaller.End", "ViewMediatorInstaller.Begin",
            "ViewMediatorInstaller.End", "EntryPointInstaller.Begin", "EntryPointInstaller.End",
            "AfterSceneLoad", "Game.Initialize", "BootstrapState.Enter", "BootstrapState.Exit",
            "ServicesInitializeState.Enter", "AppPlatformService.Initialized",
            "RemoteDataService.DataLoaded", "ModifyGameConfig.Begin", "ModifyGameConfig.End",
            "ServicesInitializeState.Exit", "GDPRState.Enter", "PreloaderScene.Loaded",
            "GDPRState.Exit", "PreloadedState.Enter", "LoadingPopup.IsLoaded", "GameScene.Loaded",
            "PreloadedState.Exit", "LoadLevelState.Enter", "LevelScene.Loaded",
            "LoadLevelState.Exit", "LoginGameState.Enter", "LoginGameState.Exit",
            "BuildGameState.Enter", "BuildGameState.Exit", "GamePreparedState.FirstEnter"));
}

TEST_F(GameFlowTest, AVictoryPaysAndStartsTheNextLevelInPlaceAndSurvivesARelaunch) {
    LaunchToBattle();
    const Handle<IUnit> hero = Hero();
    const int cashBefore = CashAmount();
    // He is wounded first, so that the full health checked after the victory shows that he was
    // healed.
    hero->Health().Subtract(10);
    KillAllEnemies();
    // Together with the wait below, this places the reward between 2.5 and 3 s after the last
    // kill.
    RunFor(2.5f);
    EXPECT_EQ(LevelNumber(), 1) << "The reward comes only after the celebration";
    ASSERT_TRUE(RunUntil([] { return LevelNumber() == 2; }, 0.5f));
    EXPECT_GT(CashAmount(), cashBefore);

    ReachBattle();
    EXPECT_EQ(Hero(), hero);
    EXPECT_EQ(hero->Health().Normalize(), 1.0f);

    const int cash = CashAmount();
    // A second launch in the same test: level and cash must come back as they were before it.
    LaunchToBattle();
    EXPECT_EQ(LevelNumber(), 2);
    EXPECT_EQ(CashAmount(), cash);
}

TEST_F(GameFlowTest, AReviveKeepsTheHeroAndTheLevelAndARetryReplacesBoth) {
    LaunchToBattle();
    const Handle<IUnit> hero = Hero();
    const Handle<ILevelLoop> level = Resolve<IGameFactory>().Level();
    KillHero();
    RunFor(3.0f);
    // Three seconds after the death there is nothing to tap yet. The Tap that follows waits for
    // the button to appear.
    EXPECT_FALSE(TapPointOf("Revive"));
    Tap("Revive");
    AwaitState("GameLoopState");
    ReachBattle();
    EXPECT_EQ(Hero(), hero);
    EXPECT_FALSE(hero->IsDyingOrDead());
    EXPECT_EQ(Resolve<IGameFactory>().Level(), level);

    ASSERT_TRUE(RunUntil([hero] { return !hero->Has(attr::Invulnerable); }));
    // Even when the player last looked the other way, the retry shows the fight ahead of the hero.
    const Vec3 perch =
        RestartLevelState::ChoosePerch(Resolve<IWebHandlesProvider>(), MissionPosition());
    const Handle<IThirdPersonCamera> camera = Resolve<ICameraManager>().GetCamera(CameraType::Game);
    // The heading from the fight towards the perch. A camera keeping it would have the fight at
    // its back once the hero sits on the perch, so the last check fails if the retry leaves the
    // heading alone. The pitch is kept as it is.
    const float awayFromTheFight =
        SignedAngle(axis::Forward, Horizontal(perch - MissionPosition()), axis::Up);
    camera->SetAxisRotations({awayFromTheFight, camera->AxisRotations().y});
    KillHero();
    Tap("Retry");
    ReachBattle();
    // Empty handles show that the old hero and level are destroyed, not merely that others are in
    // use.
    EXPECT_FALSE(hero);
    EXPECT_FALSE(level);
    EXPECT_TRUE(Hero()->IsActive());
    EXPECT_LT(Distance(Hero()->Position(), MissionPosition()), 31.0f);
    // The retry drops the hero in on the highest handle over the fight, not where the level began.
    EXPECT_TRUE(Hero()->State().IsOnGround());
    EXPECT_LT(Distance(Horizontal(Hero()->Position()), Horizontal(perch)), 1.0f);
    EXPECT_NEAR(Hero()->Position().y, perch.y, 1.0f);
    const Vec3 toFight = Normalized(Horizontal(MissionPosition() - Hero()->Position()));
    // Between unit vectors, a dot product above 0.8 means within about 37 degrees of the fight.
    EXPECT_GT(Dot(Vec2(toFight.x, toFight.z), camera->Forward()), 0.8f);
}

TEST_F(GameFlowTest, ALevelThatEndedWhileTheHeroWasDeadIsWonByTheRevive) {
    LaunchToBattle();
    KillHero();
    KillAllEnemies();
    // With the hero dead, the last kill does not complete the level: the choice to revive is still
    // open.
    EXPECT_EQ(StateName(), "ContinueGameState");
    Tap("Revive");
    // The revive leads to the victory instead of back into the game loop, and from there to level
    // 2.
    AwaitState("GameCompleteState");
    ReachBattle();
    EXPECT_EQ(LevelNumber(), 2);
}

TEST_F(GameFlowTest, AHeroKilledAfterTheVictoryStartsTheNextLevelAlive) {
    LaunchToBattle();
    // Completes the level without a fight, so that the death below falls after the victory.
    Resolve<ICheatSignalObserver>().Fire(CompleteCampaignLevelCheatSignal{});
    KillHero();
    ReachBattle();
    EXPECT_EQ(LevelNumber(), 2);
    EXPECT_FALSE(Hero()->IsDyingOrDead());
}

TEST_F(GameFlowTest, ARestartUncoversTheScreenOnceTheHeroHasSatOnHisPerchForASecond) {
    LaunchToBattle();
    JumpOffThePerch();
    RunFor(1.0f);
    for (const char* widget : {"Pause", "Settings", "Restart"}) {
        Tap(widget);
    }
    const Vec3 perch =
        RestartLevelState::ChoosePerch(Resolve<IWebHandlesProvider>(), MissionPosition());
    // The restart replaces the hero, so there may be none for some frames; that is tested before
    // his position is read.
    ASSERT_TRUE(RunUntil([&] { return Hero() && Distance(Hero()->Position(), perch) < 0.5f; }));
    const double placed = Time::Now();
    ASSERT_TRUE(RunUntil([] { return FrameStrip::Cover() < 0.99f; }, 5.0f));
    // He waits a second there for the landing; the cover starts to lift then, not later.
    EXPECT_LT(Time::Now() - placed, 1.1);
    // From its first lifting, the cover has half a second to vanish. A popup that has been
    // switched off or removed reads as 0 as well.
    EXPECT_TRUE(RunUntil([] { return FrameStrip::Cover() == 0.0f; }, 0.5f));
}

TEST_F(GameFlowTest, ARestartBeforeTheRespawnPopupKeepsItAway) {
    LaunchToBattle();
    KillHero();
    Resolve<Game>().RestartMission();
    AwaitState("GameLoopState");
    // Four seconds outlast the popup's usual delay after a death, so one still pending from before
    // the restart would turn up here.
    EXPECT_FALSE(RunUntil([] { return TapPointOf("Retry").has_value(); }, 4.0f));
}

TEST_F(GameFlowTest, ARestartIsIgnoredDuringAVictoryOrAnotherRestart) {
    LaunchToBattle();
    Game& game = Resolve<Game>();
    game.RestartMission();
    // The active state is held so that it can be compared after the second call: that call must
    // not put another in its place.
    const auto restart = game.StateMachine().ActiveState();
    game.RestartMission();
    EXPECT_EQ(game.StateMachine().ActiveState(), restart);

    ReachBattle();
    KillAllEnemies();
    game.RestartMission();
    EXPECT_EQ(StateName(), "GameCompleteState");
}

TEST_F(GameFlowTest, ThePauseMenuResumesRestartsAndReturnsToTheLobby) {
    LaunchToBattle();
    EXPECT_TRUE(IsFighting());
    Tap("Pause");
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_FALSE(IsFighting()) << "the pause menu is in the way";
    Tap("Resume");
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_TRUE(RunUntil(IsFighting));

    // Both ways out start from a paused game, so time must be running again afterwards. Each must
    // replace the hero and lead back to a fight on level 1.
    for (const std::vector<std::string>& taps :
         {std::vector<std::string>{"Pause", "Settings", "Restart"}, {"Pause", "Lobby"}}) {
        SCOPED_TRACE(taps.back());
        const Handle<IUnit> hero = Hero();
        for (const std::string& widget : taps) {
            Tap(widget);
        }
        // The old hero must be gone first, or the fight from before the taps could be taken for
        // the new one.
        ASSERT_TRUE(RunUntil([hero] { return !hero && IsFighting(); }));
        EXPECT_EQ(Time::Scale(), 1.0f);
        EXPECT_EQ(LevelNumber(), 1);
    }
    // The launch enters this state once, so just one of the two ways out passes through it again.
    EXPECT_EQ(std::ranges::count(Marks(), "BuildGameState.Enter"), 2);
    EXPECT_EQ(std::ranges::count(Marks(), "GamePreparedState.FirstEnter"), 1);
}

TEST_F(GameFlowTest, AfterAVictoryTheHeroComesDownAndKeysMoveHimNoMoreUntilTheNextLevel) {
    LaunchToBattle();
    JumpOffThePerch();
    Input& input = Engine::Get<Input>();
    // The jump puts him in the air, and the level is completed while he is up there.
    input.SendKey(Key::Space, true);
    RunFor(0.3f);
    ASSERT_FALSE(Hero()->State().IsOnGround());
    Resolve<ICheatSignalObserver>().Fire(CompleteCampaignLevelCheatSignal{});
    input.SendKey(Key::Space, false);
    RunFor(3.0f);
    EXPECT_TRUE(Hero()->State().IsOnGround()) << "he must not hang where the fight ended";
    const Vec3 down = Hero()->Position();

    // A player who goes on pressing under the reward screens, as he did in the fight.
    Hands hands;
    WindowPresser windows(hands);
    int frame = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            input.SendKey(Key::W, true);
            // Space is down for about 5 frames in every 30, which makes repeated presses, while W
            // stays down all along.
            input.SendKey(Key::Space, ++frame % 30 < 5);
            windows.Play();
            hands.Advance();
            return IsFighting() && !hands.IsPointing();
        },
        90.0f));
    EXPECT_EQ(LevelNumber(), 2);
    // He starts the next level where he came down, so neither the keys nor the change of level
    // moved him.
    EXPECT_LT(Distance(Hero()->Position(), down), 0.5f);

    // W is still down from the last pass of the wait, and this time it must carry him more than 2
    // m.
    RunFor(1.0f);
    EXPECT_GT(Distance(Hero()->Position(), down), 2.0f) << "the next level gives him back";
    input.SendKey(Key::W, false);
    input.SendKey(Key::Space, false);
}

} // namespace
} // namespace korvath
