/*
 * Checks what survives a restart: plain and encrypted preferences, dates, visit counts and timer
 * deadlines. The fixture restarts the engine on the same data folder and can move the clock
 * forward in between, so a value read afterwards has to come from what was saved. Several tests
 * also compare the stored text itself, which fixes the format as well as the round trip.
 */
#include "engine/content/content_library.h"
#include "engine/preferences/preferences.h"
#include "support/engine/engine_test.h"
#include "utility/storage/daily_visit.h"
#include "utility/storage/json_node_utility.h"
#include "utility/storage/stored_preferences.h"
#include "utility/timers/timer.h"

namespace korvath {
namespace {

class StorageTest : public EngineTest {
protected:
    StorageTest() { Relaunch(); }

    // The folder stays the same within a test, so preferences carry over. The content does not
    // come from that folder, which is why the encryption key is added again after each restart.
    void Relaunch(TimeSpan pause = {}) {
        Restart({.dataFolder = TemporaryFolder()});
        clock->Advance(pause);
        ContentLibrary::Current().AddText("encrypted_preferences",
                                          R"({"key": "0123456789abcdef0123456789abcdef"})");
    }
};

// The expected texts come from: openssl enc -aes-256-ecb -K <the key in hex> -base64
TEST_F(StorageTest, EncryptedValuesHaveTheStandardFormAndSurviveARestart) {
    // Reads the raw text kept under the encrypted name of "k". In the texts below, a digit in
    // front of the base64 tells the types apart: 1 for an int, 0 for a float, 2 for a string.
    const auto stored = [] {
        return Preferences::Current().GetString("ENC-pZQL60IEatXEHGJwuLEW/Q==");
    };
    IntStorageData("k", 5, true).SetValue(7);
    Relaunch();
    EXPECT_EQ(stored(), "1BNaNa9XQpnnSBTO9D2ak3Q==");
    EXPECT_EQ(IntStorageData("k", 5, true).Value(), 7);

    EncryptedPreferences::SetFloat("k", 1.5f);
    Relaunch();
    EXPECT_EQ(stored(), "0YDmhlq0xEqD4JnlFXV1Tuw==");
    EXPECT_EQ(FloatStorageData("k").Value(), 1.5f);

    EncryptedPreferences::SetString("k", "你好 city");
    Relaunch();
    EXPECT_EQ(stored(), "2284kAPZX08Fos/xxFV24DQ==");
    EXPECT_EQ(StringStorageData("k").Value(), "你好 city");
}

TEST_F(StorageTest, AValueThatDoesNotDecryptIsAnErrorAndReadsAsAbsent) {
    // Each value keeps the leading 1 that an int has, so it is the rest that must be refused. A
    // reader gets its default, 5, and exactly one error is reported.
    for (const char* damaged : {"1", "1====", "1not base64!!", "1AAAAAAAAAAAAAAAAAAAAAA=="}) {
        Preferences::Current().SetString(EncryptedPreferences::StoredKey("k"), damaged);
        EXPECT_EQ(EncryptedPreferences::GetInt("k", 5), 5);
        EXPECT_EQ(TakeErrors().size(), 1u) << damaged;
    }
}

TEST_F(StorageTest, DatesKeepTheirTicksAndTheirKind) {
    // An offset of -210 minutes is three and a half hours behind UTC, hence the "-03:30" expected
    // for local dates.
    clock = std::make_shared<SteppedClock>(DateTime::FromParts(2025, 1, 1),
                                           TimeSpan::FromMinutes(-210));
    Relaunch();
    // A tick is 100 ns, so 120 of them are 0.000012 s, written as the seven digits 0000120. The
    // kind changes the ending of the text but not the date read back.
    const DateTime date = DateTime::FromParts(2025, 3, 4, 5, 6, 7) + TimeSpan{120};
    for (const auto& [kind, zone] : {std::pair{DateTimeKind::Utc, "Z"},
                                     {DateTimeKind::Local, "-03:30"},
                                     {DateTimeKind::Unspecified, ""}}) {
        PlainPreferences::SetDateTime("d", date, kind);
        EXPECT_EQ(Preferences::Current().GetString("d"),
                  std::string("2025-03-04T05:06:07.0000120") + zone);
        EXPECT_EQ(PlainPreferences::GetDateTime("d"), date);
    }
}

TEST_F(StorageTest, AGetterHidesTheValueButSettingStillSavesAndNotifies) {
    BoolStorageData flag("flag");
    std::vector<bool> seen;
    // Registering calls the setter at once with the present value, which is the false that comes
    // first in the list.
    const auto setter = flag.RegisterSetter([&](bool value) { seen.push_back(value); });
    auto getter = flag.RegisterGetter([] { return false; });
    flag.SetValue(true);
    EXPECT_FALSE(flag.Value());
    getter.Reset();
    EXPECT_TRUE(flag.Value());
    EXPECT_THAT(seen, testing::ElementsAre(false, true));
    EXPECT_EQ(Preferences::Current().GetInt("flag"), 1);
}

TEST_F(StorageTest, VisitsCountWholeDaysSinceThePreviousStart) {
    struct Visit {
        double hoursLater;
        DayType type;
        int visited;
        int inARow;
    };
    // Thirty hours make one whole day, which extends the row; a restart with no time between
    // changes nothing. Seventy-two hours break the row, yet its count stays at 1. The whole span
    // is 102 hours, or 4.25 days, so four days have passed since the first launch.
    for (const Visit& visit : {Visit{0, DayType::Default, 1, 0},
                               {30, DayType::DayInARow, 2, 1},
                               {0, DayType::Default, 2, 1},
                               {72, DayType::DaiInARowFail, 3, 1}}) {
        Relaunch(TimeSpan::FromHours(visit.hoursLater));
        DailyVisit::SessionStarted();
        EXPECT_EQ(DailyVisit::CurrentDayType(), visit.type);
        EXPECT_EQ(DailyVisit::NumberDaysVisited(), visit.visited);
        EXPECT_EQ(DailyVisit::NumberDaysVisitedInARow(), visit.inARow);
    }
    EXPECT_EQ(DailyVisit::NumberDaysSinceTheFirstLaunch(), 4);
}

TEST_F(StorageTest, ATimerKeepsItsDeadlineOverARestart) {
    // This timer is a temporary and is gone at the end of the statement, so the deadline must come
    // from storage.
    utility::Timer("offer", 0, false, false).Start(TimeSpan::FromHours(27));
    Relaunch(TimeSpan::FromSeconds(3599.5));
    utility::Timer timer("offer", 0, false, true);
    // 27 hours less 3599.5 s leave 26 hours and half a second. The hours shown leave out the full
    // day, giving 02, and the half second is dropped.
    EXPECT_EQ(timer.GetFormatedTime("{0:D2}:{1:D2}:{2:D2}"), "02:00:00");
}

TEST_F(StorageTest, TimersMayEndOrBeDestroyedInTheMiddleOfATick) {
    // With the time scale at zero the timers must still run down, so they cannot depend on scaled
    // time.
    Time::SetScale(0.0f);
    auto doomed = std::make_unique<utility::Timer>("doomed", 0, false, false);
    doomed->Start(TimeSpan::FromSeconds(1.5));
    // The callback destroys the timer that is calling it. Detach keeps the subscription alive
    // without an owner, since the returned handle is not kept.
    doomed->timerTriggerAction.Subscribe([&] { doomed.reset(); }).Detach();
    utility::Timer once("once", 0, false, false);
    std::vector<int> ticks;
    once.timerUpdateAction.Add(&once, [&](int seconds) { ticks.push_back(seconds); });
    once.timerTriggerAction.Add(&once, [&] { ticks.push_back(0); });
    once.Start(TimeSpan::FromSeconds(3.5));
    RunFor(6.0f);
    // Updates report whole seconds left. The trigger writes the 0 itself, so a single 0 at the end
    // shows that it fired once and that no update repeated it.
    EXPECT_THAT(ticks, testing::ElementsAre(2, 1, 0));
    EXPECT_FALSE(once.IsStarted());
    EXPECT_FALSE(doomed);
}

TEST_F(StorageTest, JsonNodesReadBackExactlyAndMissingDataAsZero) {
    // Going through text checks that 0.1f comes back bit for bit. The node has no third component,
    // so z reads as 0.
    const Json node = Json::Parse(JsonNodeUtility::ToJson(Vec2(0.1f, -2.0f)).Dump());
    EXPECT_EQ(JsonNodeUtility::ToVector3(node), Vec3(0.1f, -2.0f, 0.0f));
    EXPECT_EQ(JsonNodeUtility::ToInt(node, "absent"), 0);
}

} // namespace
} // namespace korvath
