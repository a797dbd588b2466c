#include "engine/preferences/preferences.h"
#include "engine/preferences/preferences_file.h"
#include "support/engine/engine_test.h"
#include "support/engine/read_only_folder.h"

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
    std::filesystem::path FileNamed(std::string_view name) { return TemporaryFolder() / name; }

    /// What is on the disk now, read as the game would read it.
    std::optional<PreferenceTable> OnDisk(std::string_view name = "preferences") {
        std::ifstream file(FileNamed(name), std::ios::binary);
        return DecodePreferences(std::string(std::istreambuf_iterator<char>(file), {}));
    }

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
        preferences.OnWriteFailed().Subscribe([&](const WriteFailure&) { ++reports; });

    preferences.SetInt("cash", 5);
    ASSERT_TRUE(Eventually([&] { return reports > 0; }));
    diskIsFull = false;
    EXPECT_TRUE(
        Eventually([&] { return std::filesystem::exists(TemporaryFolder() / "preferences"); }));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("disk full")));
}

TEST_F(PreferencesTest, AFullDiskIsReportedLosesNothingAndIsRetried) {
    Preferences& preferences = Relaunch();
    preferences.SetInt("cash", 1);
    ASSERT_TRUE(preferences.Flush());
    // Whatever is written to this device finds no space.
    std::filesystem::create_symlink("/dev/full", FileNamed("preferences.new"));
    std::vector<WriteFailure> failures;
    const auto listening = preferences.OnWriteFailed().Subscribe(
        [&](const WriteFailure& failure) { failures.push_back(failure); });

    preferences.SetInt("cash", 2);
    // The writer's own thread may meet the full disk first, and the flush then retries at once on
    // the space that was cleared; or the flush meets it itself. Either way it is told once.
    const bool flushed = preferences.Flush();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0].reason, testing::HasSubstr("No space left on device"));
    EXPECT_FALSE(failures[0].readOnly);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("could not be saved")));
    // What was cut off is cleared away, so the retry has the space that there is.
    EXPECT_FALSE(std::filesystem::is_symlink(FileNamed("preferences.new")));
    if (!flushed) {
        EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 1}}));
        EXPECT_TRUE(preferences.Flush());
    }
    EXPECT_EQ(Relaunch().GetInt("cash"), 2);
}

TEST_F(PreferencesTest, AReadOnlyFolderLoadsWhatItHoldsAndReportsEachRunOfFailedWrites) {
    for (const bool lockWasLeft : {true, false}) {
        Relaunch().SetInt("cash", 1);
        Restart();
        if (!lockWasLeft) {
            std::filesystem::remove(FileNamed("preferences.lock"));
        }
        {
            const ReadOnlyFolder readOnly(TemporaryFolder());
            Preferences& preferences = Relaunch();
            EXPECT_EQ(preferences.GetInt("cash"), 1);
            EXPECT_EQ(preferences.RecoveryNotice(), "");
            std::vector<bool> readOnlyReports;
            const auto listening = preferences.OnWriteFailed().Subscribe(
                [&](const WriteFailure& failure) { readOnlyReports.push_back(failure.readOnly); });
            preferences.SetInt("cash", 2);
            EXPECT_FALSE(preferences.Flush());
            EXPECT_THAT(readOnlyReports, testing::ElementsAre(true));
            EXPECT_THAT(TakeErrors(),
                        testing::ElementsAre(testing::HasSubstr("Permission denied")));
            Restart();
        }
        EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 1}}));
    }
}

TEST_F(PreferencesTest, ADamagedFileInAReadOnlyFolderIsSetAsideByTheFirstWriteThatCan) {
    Relaunch().SetInt("cash", 1);
    Relaunch().SetInt("cash", 2);
    Restart();
    std::fstream(FileNamed("preferences")).seekp(-2, std::ios::end) << '9';
    std::ifstream damaged(FileNamed("preferences"), std::ios::binary);
    const std::string damagedBytes(std::istreambuf_iterator<char>(damaged), {});

    auto readOnly = std::make_optional<ReadOnlyFolder>(TemporaryFolder());
    auto file = std::make_unique<PreferencesFile>(TemporaryFolder());
    const PreferencesFile::Loaded loaded = file->Load();
    EXPECT_EQ(loaded.table, (PreferenceTable{{"cash", 1}}));
    EXPECT_THAT(loaded.notice, testing::HasSubstr("damaged"));
    EXPECT_THROW(file->Write({{"cash", 3}}), std::system_error);
    readOnly.reset();

    file->Write({{"cash", 3}});
    EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 3}}));
    EXPECT_EQ(OnDisk("preferences.previous"), (PreferenceTable{{"cash", 1}}));
    std::ifstream setAside(FileNamed("preferences.damaged-1"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(setAside), {}), damagedBytes);
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsAnErrorAndNotDamage) {
    Relaunch().SetInt("cash", 1);
    Restart();
    std::filesystem::permissions(FileNamed("preferences"), std::filesystem::perms::none);
    {
        // Root could read it all the same.
        const WithoutOverridingPermissions asAPlayer;
        EXPECT_THROW(PreferencesFile(TemporaryFolder()).Load(), std::system_error);
    }
    std::filesystem::permissions(FileNamed("preferences"), std::filesystem::perms::owner_read);
    EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 1}}));
    EXPECT_FALSE(std::filesystem::exists(FileNamed("preferences.damaged-1")));
}

TEST_F(PreferencesTest, ASecondCopyOfTheGameIsRefusedTheFolder) {
    Relaunch();
    EXPECT_THROW(PreferencesFile{TemporaryFolder()}, DataFolderInUseError);
}

TEST_F(PreferencesTest, AFolderThatCannotBeMadeIsNamedInOneLineForThePlayer) {
    std::ofstream(FileNamed("a file"));
    const std::filesystem::path folder = FileNamed("a file") / "saves";
    try {
        PreferencesFile{folder};
        ADD_FAILURE() << "the folder was made";
    } catch (const std::system_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot make the folder for the saved game, " +
                                                 folder.string() + ": Not a directory");
    }
}

} // namespace
} // namespace korvath
