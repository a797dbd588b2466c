/*
 * Calls the game's analytics, input signals and watchdog, then reads back the JSON reports each
 * back end was given and compares their fields. The fixture starts a game before each test, so one
 * session is already counted and the shared statistics have known values. Game time comes from a
 * clock that the tests advance by hand. The watchdog test also sleeps in real time, because the
 * watching goes on while the main thread stands still.
 */
#include "engine/injection/signal_bus.h"
#include "engine/platform/device.h"
#include "features/battle_analytics/ui_input_analytic_service.h"
#include "metagame/services/stats_providers.h"
#include "presentation/input/input_signals.h"
#include "services/analytics/analytics.h"
#include "services/performance/frame_rate_monitor.h"
#include "services/platform/anr_watch_dog_service.h"
#include "services/sdk/event_journal.h"
#include "services/sdk/watchdog_sdk.h"
#include "services/services_fixture.h"
#include "services/view_tracking/view_navigation_tracking.h"

namespace korvath {
namespace {

/// Notes that it was told to end the process, and does not.
struct HarmlessWatchdog final : HeartbeatWatchdogSdk {
    void KillApp() override { ++kills; }
    // Atomic because the count rises while the test's own thread sleeps, so another thread writes
    // it.
    std::atomic<int> kills = 0;
};

class AnalyticsTest : public ServicesTest {
    void SetUp() override {
        StartGame();
        // So that the score is the same on every machine: that of one that draws on its processor.
        Engine::Get<Device>().graphicsMemoryMegabytes = 0;
    }
};

TEST_F(AnalyticsTest, AnEventReachesEachBackEndInItsOwnForm) {
    Analytics::LevelFailed("Alley", 2, 9000, {58, 0.125f}, 0.375f);

    // The statistics that lead the event, ending in a comma so that the event's own fields can
    // follow in the same object. The comparison is of text, so the order of the fields counts too.
    const std::string statistic =
        R"({"session_count":1,"session_isFirst":true,"config_version":"test","CurrentLevel":1,"Online":true,"OpenedSkillsAmount":0,"TotalPaid":"0.00","CumulativeIncome":40,"CumulativeExpense":0,)";
    EXPECT_EQ(
        Reports("app_analytics", "LevelPlay").at(0).Dump(),
        statistic +
            R"("Action":"Fail","SelectedCharacter":"Ann","SelectedCharacterLevel":1,"LevelScheme":"Alley","Attempt":2,"Duration":9000,"AverageFps":58,"SlowFrameRatio":0.125,"Progress":0.375,"PerformanceScore":0})");
    // The same flag is a JSON boolean for one back end and the text "True" for this one.
    EXPECT_EQ(Reports("app_platform", "LevelPlay").at(0)["Online"].AsString(), "True");

    // Here the event travels as JSON text inside a JSON field. Ratios become whole percentages,
    // with halves going to the even number: 0.125 is 12.5 and gives 12, while 0.375 is 37.5 and
    // gives 38.
    const Json product = Reports("attribution", "product").at(0);
    EXPECT_EQ(product["EventName"].AsString(), "LevelFailed");
    EXPECT_EQ(
        product["EventData"].AsString(),
        R"({"Level":1,"IsOnline":true,"TestGroup":"test","DeviceScore":0,"Session":1,"LevelScheme":"Alley","SelectedCharacter":"Ann","Attempt":2,"Duration":9000,"AverageFps":58,"SlowFrameRatio":12,"Progress":38})");
}

TEST_F(AnalyticsTest, SomeEventsAreSentOnlyAtCertainLevels) {
    Analytics::Funnel(InternalStats::Play);
    Analytics::Funnel(InternalStats::Play);
    State().CampaignProgress.CurrentLevel = 4;
    Analytics::Funnel(InternalStats::Play);
    Analytics::LevelPassed(60);
    Analytics::LevelPassed(75);
    Analytics::SendEvent("Own", {{"CurrentLevel", 99}});

    // Six calls are made and only four reports are expected in all, so the level and the progress
    // passed in decide which of them are sent.
    EXPECT_EQ(Reports("app_analytics").size(), 4u);
    EXPECT_EQ(Reports("app_analytics", "StartFunnel").back()["Action"].AsString(), "1_2_Play");
    EXPECT_EQ(Reports("app_analytics", "LevelPassed75").size(), 1u);
    // The event brought its own CurrentLevel of 99, and the game's value of 4 wins.
    EXPECT_EQ(Reports("app_analytics", "Own").at(0)["CurrentLevel"].AsInt(), 4);
}

TEST_F(AnalyticsTest, ASecondStartCountsASessionAndKeepsTheFirstLaunchTime) {
    clock->Advance(TimeSpan::FromDays(2));
    StartGame();
    Analytics::LoyalPass();
    EXPECT_EQ(Reports("app_analytics", "LoyalPass").at(0)["session_count"].AsInt(), 2);
    const std::vector<Json> lines = Reports("app_platform");
    // Both entries hold the same value although the clock moved on two days between the two
    // starts.
    EXPECT_EQ(lines.at(0)["value"].AsString(), "1741608000");
    EXPECT_EQ(lines.at(3)["value"].AsString(), "1741608000");
}

TEST_F(AnalyticsTest, AButtonIsTimedFromPressToRelease) {
    Config().GameFeatures.CollectUiInputAnalytic = true;
    SignalBus& bus = Container::Root().Signals();
    bus.Declare<ButtonInputSignal>();
    const auto listener = Container::Root().Create<UiInputAnalyticService>();
    listener->Initialize();
    using enum ButtonState;
    // Each signal is followed by 100 ms. The first press is released at 200 ms with a hold
    // between, giving "Hold200.0"; the second is released 100 ms after it began, giving
    // "Tap100.0".
    for (const ButtonState state : {PRESS, HOLD, RELEASE, PRESS, RELEASE}) {
        bus.Fire(ButtonInputSignal{"Attack", state});
        clock->Advance(TimeSpan::FromMilliseconds(100));
    }
    std::vector<std::string> presses;
    for (const Json& press : Reports("app_analytics", "ButtonPressed")) {
        presses.push_back(press["ActionType"].AsString() + press["Duration"].Dump());
    }
    EXPECT_THAT(presses, testing::ElementsAre("Hold200.0", "Tap100.0"));
    EXPECT_TRUE(Reports("app_platform", "ButtonPressed").empty());
}

TEST_F(AnalyticsTest, AReportFileStaysWithinItsLimit) {
    EventJournal journal("small", 200);
    // Fifty lines in compact form come to about 590 bytes, nearly three times the limit, so early
    // lines have to go while the last one stays.
    for (int line = 0; line < 50; ++line) {
        journal.Append(Json::Object({{"line", line}}));
    }
    EXPECT_LE(std::filesystem::file_size(TemporaryFolder() / "reports/small.jsonl"), 200u);
    EXPECT_EQ(Reports("small").back()["line"].AsInt(), 49);
}

TEST_F(AnalyticsTest, ABlockedMainThreadIsReportedWithTheWindowOnTop) {
    const auto watchdog = std::make_shared<HarmlessWatchdog>();
    // Bound before the watchdog service is first asked for here, so that a kill is counted instead
    // of ending the test run.
    Container::Root().BindInstance<IWatchdogSdk>(watchdog);
    Config().ANRWatchDog.CloseAppOnScreens = {"Shop"};
    The<IViewNavigationTrackingService>().ShowView("Lobby");
    The<IViewNavigationTrackingService>().ShowView("Shop");
    The<IANRWatchDogService>().Initialize();

    engine->SetPaused(true);
    // Read after the pause begins, not assumed to be zero, since the watcher was already running
    // before it.
    const int killsBeforePause = watchdog->kills;
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(watchdog->kills, killsBeforePause);

    engine->SetPaused(false);
    // The report must come from what was published, not from a game caught in mid-change.
    State().CampaignProgress.CurrentLevel = 77;
    // Nothing steps the engine here, so the main thread looks blocked. The wait ends at the first
    // kill, or after 1000 sleeps of 5 ms, about five seconds, so that a silent watchdog fails the
    // test and does not hang it.
    for (int waits = 0; waits < 1000 && watchdog->kills == killsBeforePause; ++waits) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const Json report = Reports("app_analytics", "ANRReport").at(0);
    EXPECT_EQ(report["Screen"].AsString(), "Shop");
    EXPECT_EQ(report["PreviousScreen"].AsString(), "Lobby");
    EXPECT_EQ(report["CurrentLevel"].AsInt(), 1);
    EXPECT_EQ(Reports("errors").at(0)["error"].AsString(), "ANRError");
}

} // namespace
} // namespace korvath
