#include "engine/preferences/preferences.h"
#include "engine/preferences/preferences_file.h"
#include "support/engine/engine_test.h"

#include <atomic>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace korvath {
namespace {

using WriteStep = PreferencesFile::WriteStep;

class PreferencesTest : public EngineTest {
protected:
    Preferences& Relaunch() {
        Restart({.dataFolder = TemporaryFolder()});
        return Preferences::Current();
    }

    /// Steps frames in real time, for the writer's thread.
    bool Eventually(const std::function<bool()>& condition) {
        for (int attempt = 0; attempt < 1000 && !condition(); ++attempt) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }
};

TEST_F(PreferencesTest, ValuesOfEveryKindSurviveARestart) {
    const std::string awkward("two\nlines 3:x \0 end", 19);
    Preferences& first = Relaunch();
    first.SetInt("count", -7);
    first.SetFloat("share", 0.1f);
    first.SetString(awkward, awkward);
    first.SetString("gone", "soon");
    first.DeleteKey("gone");

    const Preferences& second = Relaunch();
    EXPECT_EQ(second.GetInt("count"), -7);
    EXPECT_EQ(second.GetFloat("share"), 0.1f);
    EXPECT_EQ(second.GetString(awkward), awkward);
    EXPECT_EQ(second.GetString("count", "another kind"), "another kind");
    EXPECT_FALSE(second.HasKey("gone"));
}

TEST_F(PreferencesTest, AFailureOrAKillAtAnyStepLeavesTheOldStateOrTheNew) {
    const PreferenceTable oldState{{"cash", 1}};
    const PreferenceTable newState{{"cash", 2}};
    for (int step = 0; step <= static_cast<int>(WriteStep::SyncFolder); ++step) {
        for (const bool killed : {false, true}) {
            const auto folder = TemporaryFolder() / (std::to_string(step) + (killed ? "k" : "f"));
            const auto writeAndBreakOff = [&] {
                PreferencesFile file(folder);
                file.Write(oldState);
                file.beforeStep = [&](WriteStep reached) {
                    if (reached == static_cast<WriteStep>(step)) {
                        killed ? static_cast<void>(raise(SIGKILL))
                               : throw std::runtime_error("disk full");
                    }
                };
                file.Write(newState);
            };
            if (!killed) {
                EXPECT_THROW(writeAndBreakOff(), std::runtime_error);
            } else if (const pid_t child = fork(); child == 0) {
                writeAndBreakOff();
                _exit(0);
            } else {
                waitpid(child, nullptr, 0);
            }

            const auto loaded = PreferencesFile(folder).Load();
            EXPECT_EQ(loaded.table,
                      step == static_cast<int>(WriteStep::SyncFolder) ? newState : oldState)
                << folder;
            EXPECT_EQ(loaded.notice, "");
        }
    }
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndThePreviousCopyUsed) {
    Relaunch().SetInt("cash", 1);
    Relaunch().SetInt("cash", 2);
    Restart();
    std::fstream(TemporaryFolder() / "preferences").seekp(-2, std::ios::end) << '9';

    const Preferences& recovered = Relaunch();
    EXPECT_EQ(recovered.GetInt("cash"), 1);
    EXPECT_THAT(recovered.RecoveryNotice(), testing::HasSubstr("damaged"));
    EXPECT_TRUE(std::filesystem::exists(TemporaryFolder() / "preferences.damaged-1"));
}

TEST_F(PreferencesTest, AFailedWriteIsReportedOnceAndRetriedWithoutAnotherChange) {
    std::atomic<bool> diskIsFull = true;
    auto file = std::make_unique<PreferencesFile>(TemporaryFolder());
    file->beforeStep = [&](WriteStep) {
        if (diskIsFull) {
            throw std::runtime_error("disk full");
        }
    };
    Preferences preferences(std::move(file));
    int reports = 0;
    const auto listening =
        preferences.OnWriteFailed().Subscribe([&](const std::string&) { ++reports; });

    preferences.SetInt("cash", 5);
    ASSERT_TRUE(Eventually([&] { return reports > 0; }));
    diskIsFull = false;
    EXPECT_TRUE(
        Eventually([&] { return std::filesystem::exists(TemporaryFolder() / "preferences"); }));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("disk full")));
}

TEST_F(PreferencesTest, ASecondCopyOfTheGameIsRefusedTheFolder) {
    Relaunch();
    EXPECT_THROW(PreferencesFile{TemporaryFolder()}, DataFolderInUseError);
}

} // namespace
} // namespace korvath
