/*
 * Checks that saved preferences survive restarts, broken-off writes, damage, and other copies of
 * the game on the same folder. The tests work on Preferences, on the PreferencesWriter whose
 * thread saves in the background, or on PreferencesFile, which does the loading, writing and
 * locking. A beforeStep hook makes a write fail, wait or meet a swapped file at a chosen step,
 * while OnDisk decodes the result apart from the object under test. A PreferencesFile holds its
 * folder's lock while it lives, so tests end one, by a scope or by Restart, before they open the
 * next.
 */
#include "engine/preferences/preferences.h"
#include "engine/preferences/preferences_file.h"
#include "engine/preferences/preferences_writer.h"
#include "support/engine/engine_test.h"
#include "support/engine/read_only_folder.h"

#include <atomic>
#include <fstream>
#include <thread>

#include <sys/stat.h>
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
        // A missing file reaches the decoder as an empty string rather than as an error, so a test
        // may poll this while the file or its whole folder is gone.
        std::ifstream file(FileNamed(name), std::ios::binary);
        return DecodePreferences(std::string(std::istreambuf_iterator<char>(file), {}));
    }

    // Restarts the engine on the same temporary folder, so the Preferences returned has loaded
    // what the one before it left there. A reference from an earlier call belongs to the engine
    // that was replaced, and is not to be used after this.
    Preferences& Relaunch() {
        Restart({.dataFolder = TemporaryFolder()});
        return Preferences::Current();
    }

    /// Steps frames in real time, for the writer's thread: long enough for it to look at the lock
    /// several times, and to try a write again.
    void RunInRealTime() {
        // Sixty pauses of 10 ms make at least 0.6 s. The tests use this where nothing may happen;
        // a shorter run could pass merely because the writer had not tried yet.
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    /// Steps frames in real time, for the writer's thread.
    bool Eventually(const std::function<bool()>& condition) {
        // Gives up after a thousand pauses of 10 ms, so after ten seconds at the least. The
        // condition is asked once more for the result, so it must stay true once it has become
        // true, and asking must not change anything.
        for (int attempt = 0; attempt < 1000 && !condition(); ++attempt) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }
};

TEST_F(PreferencesTest, ValuesOfEveryKindSurviveARestart) {
    // The length is given because the text holds a zero byte; from the literal alone the string
    // would end before it, after 14 of its 19 characters. The line break and the "3:x" are there
    // to confuse a format that splits on lines or reads lengths.
    const std::string awkward("two\nlines 3:x \0 end", 19);
    Preferences& first = Relaunch();
    first.SetInt("count", -7);
    first.SetFloat("share", 0.1f);
    first.SetString(awkward, awkward);
    first.SetString("gone", "soon");
    first.DeleteKey("gone");

    const Preferences& second = Relaunch();
    EXPECT_EQ(second.GetInt("count"), -7);
    // Compared exactly and not nearly: the stored form must have enough digits to give back the
    // very same float.
    EXPECT_EQ(second.GetFloat("share"), 0.1f);
    EXPECT_EQ(second.GetString(awkward), awkward);
    // The key exists but holds an integer, so asking for a string gives the fallback, as a missing
    // key would.
    EXPECT_EQ(second.GetString("count", "another kind"), "another kind");
    EXPECT_FALSE(second.HasKey("gone"));
}

TEST_F(PreferencesTest, AFailureOrAKillAtAnyStepLeavesTheOldStateOrTheNew) {
    const PreferenceTable oldState{{"cash", 1}};
    const PreferenceTable newState{{"cash", 2}};
    // Goes through the steps by number, which needs WriteStep to count up from zero with
    // SyncFolder as its last value. A step declared after it would go untested.
    for (int step = 0; step <= static_cast<int>(WriteStep::SyncFolder); ++step) {
        for (const bool killed : {false, true}) {
            const auto folder = TemporaryFolder() / (std::to_string(step) + (killed ? "k" : "f"));
            const auto writeAndBreakOff = [&] {
                PreferencesFile file(folder);
                // The old state is written before the hook is set, so this write goes through
                // whole and only the next one is broken off.
                file.Write(oldState);
                file.beforeStep = [&](WriteStep reached) {
                    if (reached == static_cast<WriteStep>(step)) {
                        // The two ways to stop differ in what runs afterwards: the exception
                        // unwinds through Write, which may tidy up, while SIGKILL cannot be caught
                        // and leaves the folder just as it was at that step.
                        killed ? static_cast<void>(raise(SIGKILL))
                               : throw std::runtime_error("disk full");
                    }
                };
                file.Write(newState);
            };
            // The kill has to happen in a forked child, or it would end the test program. If the
            // step were not reached, the child would finish the write and the new state would be
            // found where the old one is expected.
            if (!killed) {
                EXPECT_THROW(writeAndBreakOff(), std::runtime_error);
            } else if (const pid_t child = fork(); child == 0) {
                writeAndBreakOff();
                _exit(0);
            } else {
                waitpid(child, nullptr, 0);
            }

            // The hook runs ahead of its step. Stopped at Rename, the new copy is not yet in place
            // and the old state loads; stopped at SyncFolder, the rename is done and the new state
            // loads. An empty notice shows that leftovers of the broken-off write are not taken
            // for damage.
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
    // Ends the engine that has the folder open, so the last value is on the disk and nothing
    // writes over the damage made next.
    Restart();
    // Overwrites the last byte but one and leaves the length as it was, so a check of the size
    // alone would not find the damage.
    std::fstream(TemporaryFolder() / "preferences").seekp(-2, std::ios::end) << '9';

    const Preferences& recovered = Relaunch();
    EXPECT_EQ(recovered.GetInt("cash"), 1);
    EXPECT_THAT(recovered.RecoveryNotice(), testing::HasSubstr("damaged"));
    EXPECT_TRUE(std::filesystem::exists(TemporaryFolder() / "preferences.damaged-1"));
}

TEST_F(PreferencesTest, AFailedWriteIsReportedOnceAndRetriedWithoutAnotherChange) {
    // Atomic because the hook runs on the writer's thread while the test changes the flag on its
    // own.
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
    // No value is set after this, so the file can appear only if the writer tries again by itself.
    // The single error expected below holds however many tries failed before the disk had room.
    diskIsFull = false;
    EXPECT_TRUE(
        Eventually([&] { return std::filesystem::exists(TemporaryFolder() / "preferences"); }));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("disk full")));
}

TEST_F(PreferencesTest, AFullDiskIsReportedLosesNothingAndIsRetried) {
    std::atomic<bool> diskIsFull = false;
    // The writer's own retry of what the flush failed to write holds back until the folder has
    // been looked at, or it would make a new cut-off file of its own.
    std::atomic<bool> flushFailed = false;
    std::atomic<bool> looked = false;
    // The hook tells by this id whether a write comes from Flush, called on this thread, or from
    // the writer's own thread.
    const auto flushing = std::this_thread::get_id();
    auto file = std::make_unique<PreferencesFile>(TemporaryFolder());
    file->beforeStep = [&](WriteStep step) {
        // Holds the writer back before it creates its temporary file, but not the flush, which
        // would otherwise wait for a release that this same thread has yet to give.
        if (flushFailed && step == WriteStep::CreateTemporary &&
            std::this_thread::get_id() != flushing) {
            looked.wait(false);
        }
        // Failing at Sync, and not at the start, means that a temporary file already exists, so
        // there is something for the failed write to clear away.
        if (diskIsFull && step == WriteStep::Sync) {
            flushFailed = flushFailed || std::this_thread::get_id() == flushing;
            throw std::system_error(ENOSPC, std::generic_category(), "Cannot write");
        }
    };
    // Releases a writer that waits in the hook. The deleter of lookedAtLast below calls this too:
    // a shared_ptr runs its deleter even for a null pointer, and as it is declared after
    // preferences it is destroyed first. A failed ASSERT therefore cannot leave the destructor of
    // preferences waiting for a blocked thread.
    const auto lookedAt = [&] {
        looked = true;
        looked.notify_all();
    };
    Preferences preferences(std::move(file));
    // Even when the test stops early, before the writer is asked to finish.
    const std::shared_ptr<void> lookedAtLast(nullptr, [&](void*) { lookedAt(); });
    preferences.SetInt("cash", 1);
    ASSERT_TRUE(preferences.Flush());
    diskIsFull = true;
    std::vector<WriteFailure> failures;
    const auto listening = preferences.OnWriteFailed().Subscribe(
        [&](const WriteFailure& failure) { failures.push_back(failure); });

    preferences.SetInt("cash", 2);
    EXPECT_FALSE(preferences.Flush());
    // No frame is stepped between Flush and this check, so the failure must have been reported by
    // the time Flush returned.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0].reason, testing::HasSubstr("No space left on device"));
    EXPECT_FALSE(failures[0].readOnly);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("could not be saved")));
    // What was cut off is cleared away, so the retry has the space that there is.
    EXPECT_FALSE(std::filesystem::exists(FileNamed("preferences.new")));
    EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 1}}));
    // The disk gets its room back before the writer is released; in the other order the writer's
    // retry could reach Sync while the flag is still set and fail once more.
    diskIsFull = false;
    lookedAt();
    EXPECT_TRUE(preferences.Flush());
    EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 2}}));
}

TEST_F(PreferencesTest, AReadOnlyFolderLoadsWhatItHoldsAndReportsEachRunOfFailedWrites) {
    // Without the lock file left from an earlier run, none can be made in a read-only folder.
    // Loading has to work in that case as well.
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
            // The engine is ended while the folder is still read-only. After the scope, a last
            // attempt to save could succeed and put cash 2 where the check below expects 1.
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

    // Optional, so that the folder can be made writable again in the middle of the test while the
    // same PreferencesFile lives on and remembers the damage it found.
    auto readOnly = std::make_optional<ReadOnlyFolder>(TemporaryFolder());
    auto file = std::make_unique<PreferencesFile>(TemporaryFolder());
    const PreferencesFile::Loaded loaded = file->Load();
    EXPECT_EQ(loaded.table, (PreferenceTable{{"cash", 1}}));
    EXPECT_THAT(loaded.notice, testing::HasSubstr("damaged"));
    // The folder allows no change yet, so this write fails and must leave the damaged file in
    // place for the later one to set aside.
    EXPECT_THROW(file->Write({{"cash", 3}}), std::system_error);
    readOnly.reset();

    file->Write({{"cash", 3}});
    EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 3}}));
    // The damaged copy went aside instead of becoming the previous one. Had it been moved there as
    // in an ordinary save, it would have replaced cash 1, the one good copy left.
    EXPECT_EQ(OnDisk("preferences.previous"), (PreferenceTable{{"cash", 1}}));
    std::ifstream setAside(FileNamed("preferences.damaged-1"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(setAside), {}), damagedBytes);
}

TEST_F(PreferencesTest, ACopyThatIsNoPlainReadableFileIsSetAsideForTheGoodOne) {
    namespace fs = std::filesystem;
    // Each entry pairs a name for the trace with a function that makes the obstacle at a path. Two
    // of them would hang a careless reader: opening a pipe for reading waits for someone to write,
    // and /dev/zero has no end.
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> kinds{
        {"a folder",
         [](const fs::path& path) {
             fs::create_directory(path);
             std::ofstream(path / "inside") << "kept";
         }},
        {"a pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
        {"a link to nothing", [](const fs::path& path) { fs::create_symlink("gone", path); }},
    };
    for (const auto& [kind, make] : kinds) {
        for (const std::string name : {"preferences", "preferences.previous"}) {
            SCOPED_TRACE(kind + " as " + name);
            const fs::path folder = TemporaryFolder() / "data";
            fs::remove_all(folder);
            {
                PreferencesFile file(folder);
                // Two writes give both copies: cash 2 in "preferences" and cash 1 in
                // "preferences.previous". The value loaded later thus tells which copy was used.
                file.Write({{"cash", 1}});
                file.Write({{"cash", 2}});
            }
            fs::remove(folder / name);
            make(folder / name);

            PreferencesFile file(folder);
            PreferencesFile::Loaded loaded;
            {
                // Root could read it all the same.
                const WithoutOverridingPermissions asAPlayer;
                loaded = file.Load();
            }
            // With the last copy gone, the previous one is loaded and the player is told of the
            // damage. With the previous one gone, the last copy is still good, so the notice does
            // not speak of damage.
            const bool lastIsGone = name == "preferences";
            EXPECT_EQ(loaded.table, (PreferenceTable{{"cash", lastIsGone ? 1 : 2}}));
            EXPECT_EQ(loaded.notice.find("damaged") != std::string::npos, lastIsGone);
            // What was in the way is kept, under another name, and writes go on.
            EXPECT_TRUE(fs::exists(fs::symlink_status(folder / "preferences.damaged-1")));
            file.Write({{"cash", 3}});
            EXPECT_EQ(OnDisk("data/preferences"), (PreferenceTable{{"cash", 3}}));
        }
    }
}

TEST_F(PreferencesTest, ACopyThatMayNotBeReadIsSaidSoWhenNeededAndBothAreLeftAsTheyAre) {
    namespace fs = std::filesystem;
    const fs::path folder = TemporaryFolder() / "data";
    // Lists everything in the folder, lock included, so that comparing before and after also
    // catches a copy that was renamed or set aside.
    const auto names = [&] {
        const auto listing = fs::directory_iterator(folder);
        return std::vector<fs::path>(begin(listing), end(listing));
    };
    // Expects SaveUnreadableError with the full path of the copy and the system's reason.
    // Returning normally is a failure, and an exception of another type passes through and fails
    // the test.
    const auto expectRefused = [&](const std::function<void()>& open, const std::string& name) {
        try {
            open();
            ADD_FAILURE() << "opened";
        } catch (const SaveUnreadableError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr((folder / name).string() +
                                                         " cannot be read (Permission denied)"));
        }
    };
    for (const std::string name : {"preferences", "preferences.previous"}) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        {
            PreferencesFile file(folder);
            file.Write({{"cash", 1}});
            file.Write({{"cash", 2}});
        }
        fs::permissions(folder / name, fs::perms::none);
        const std::vector<fs::path> before = names();

        // Root could read it all the same.
        const WithoutOverridingPermissions asAPlayer;
        PreferencesFile file(folder);
        if (name == "preferences") {
            // Although a readable older copy exists, Load refuses: falling back to it would lose
            // cash 2 without need, since the newer copy may be whole.
            expectRefused([&] { file.Load(); }, name);
        } else {
            // Only the older copy is out of reach: the newer one plays, and is needed back only
            // if the game refuses what it holds.
            EXPECT_EQ(file.Load().table, (PreferenceTable{{"cash", 2}}));
            expectRefused([&] { file.Reject(); }, name);
        }
        EXPECT_THAT(names(), testing::UnorderedElementsAreArray(before));
        // The permissions come back so that OnDisk can read both copies and show that their
        // contents were not touched.
        fs::permissions(folder / name, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(OnDisk("data/preferences"), (PreferenceTable{{"cash", 2}}));
        EXPECT_EQ(OnDisk("data/preferences.previous"), (PreferenceTable{{"cash", 1}}));
    }

    // Accepted, the newer copy becomes the older one at the next save, as at every save.
    fs::permissions(folder / "preferences.previous", fs::perms::none);
    {
        const WithoutOverridingPermissions asAPlayer;
        PreferencesFile file(folder);
        file.Load();
        // Without Confirm, a write replaces just the last copy and keeps the previous one.
        // Confirming first lets cash 2 take the place of the unreadable copy, which a rename can
        // do, as it needs rights to the folder and not to the file.
        file.Confirm();
        file.Write({{"cash", 3}});
    }
    EXPECT_EQ(OnDisk("data/preferences"), (PreferenceTable{{"cash", 3}}));
    EXPECT_EQ(OnDisk("data/preferences.previous"), (PreferenceTable{{"cash", 2}}));
}

TEST_F(PreferencesTest, NothingInTheWayOfAWriteStopsItOrIsWrittenThrough) {
    namespace fs = std::filesystem;
    const fs::path elsewhere = FileNamed("elsewhere");
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> kinds{
        {"a folder with a file in it",
         [](const fs::path& path) {
             fs::create_directory(path);
             std::ofstream(path / "inside") << "kept";
         }},
        {"a pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to another file",
         [&](const fs::path& path) { fs::create_symlink(elsewhere, path); }},
        {"a link to nothing", [&](const fs::path& path) { fs::create_symlink(elsewhere, path); }},
    };
    // Put there during play, in the place of either copy or of the one being made.
    for (const auto& [kind, make] : kinds) {
        for (const std::string name : {"preferences.new", "preferences", "preferences.previous"}) {
            SCOPED_TRACE(kind + " as " + name);
            const fs::path folder = TemporaryFolder() / "data";
            fs::remove_all(folder);
            // The two link cases share one target, so it is removed for each round and made again
            // only where the link should lead to a file.
            fs::remove(elsewhere);
            if (kind == "a link to another file") {
                std::ofstream(elsewhere) << "not the game's";
            }
            PreferencesFile file(folder);
            file.Write({{"cash", 1}});
            file.Write({{"cash", 2}});
            // For "preferences.new" there is normally nothing to remove, which is no error here;
            // that name exists only while a write is under way.
            fs::remove(folder / name);
            make(folder / name);

            file.Write({{"cash", 3}});
            EXPECT_EQ(OnDisk("data/preferences"), (PreferenceTable{{"cash", 3}}));
            // The previous copy is checked only after this second write. The first may have found
            // the obstacle in place of the last copy, and so had no good save to pass on.
            file.Write({{"cash", 4}});
            EXPECT_EQ(OnDisk("data/preferences"), (PreferenceTable{{"cash", 4}}));
            EXPECT_EQ(OnDisk("data/preferences.previous"), (PreferenceTable{{"cash", 3}}));
            // For a link to nothing, the target must still be missing, which reads as an empty
            // string. Any text here would mean that a write had followed the link.
            std::ifstream target(elsewhere);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}),
                      kind == "a link to another file" ? "not the game's" : "");
            if (kind == "a folder with a file in it") {
                EXPECT_TRUE(fs::exists(folder / "preferences.damaged-1" / "inside"));
            }
        }
    }
}

TEST_F(PreferencesTest, OnlyTheFileThatAWriteMadeIsRenamedIntoPlace) {
    namespace fs = std::filesystem;
    const fs::path elsewhere = FileNamed("elsewhere");
    for (const bool aLink : {true, false}) {
        for (const bool everyTime : {false, true}) {
            SCOPED_TRACE(std::string(aLink ? "a link" : "someone's file") +
                         (everyTime ? ", at every try" : ", once"));
            const fs::path folder = TemporaryFolder() / "data";
            fs::remove_all(folder);
            std::ofstream(elsewhere) << "not the game's";
            {
                PreferencesFile file(folder);
                file.Write({{"cash", 1}});
                // Swapped in for the new copy after it was written, right before it is renamed.
                int swaps = 0;
                file.beforeStep = [&](WriteStep step) {
                    // In the "once" case just the first try meets the swap, so the retry inside
                    // the same Write can succeed. Otherwise each try meets it, and Write must give
                    // up with an error after more than one.
                    if (step == WriteStep::Rename && (everyTime || swaps == 0)) {
                        ++swaps;
                        // Made under another name first, because neither create_symlink nor
                        // copy_file replaces an existing file, whereas the rename takes the place
                        // of "preferences.new" in one step.
                        const fs::path swapped = folder / "swapped";
                        aLink ? fs::create_symlink(elsewhere, swapped)
                              : static_cast<void>(fs::copy_file(elsewhere, swapped));
                        fs::rename(swapped, folder / "preferences.new");
                    }
                };
                if (everyTime) {
                    EXPECT_THROW(file.Write({{"cash", 2}}), std::system_error);
                    EXPECT_GT(swaps, 1);
                } else {
                    file.Write({{"cash", 2}});
                    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "preferences")));
                    EXPECT_EQ(OnDisk("data/preferences"), (PreferenceTable{{"cash", 2}}));
                }
            }
            // What the writes left is the old save or the new one, never what was swapped in.
            const PreferencesFile::Loaded loaded = PreferencesFile(folder).Load();
            // If the swap was made at each try, the write failed and cash 1 remains; if once, cash
            // 2 was saved. The text "not the game's" must turn up in neither case, and the empty
            // notice shows that it was not even found as damage.
            EXPECT_EQ(loaded.table, (PreferenceTable{{"cash", everyTime ? 1 : 2}}));
            EXPECT_EQ(loaded.notice, "");
            std::ifstream target(elsewhere);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "not the game's");
        }
    }
}

TEST_F(PreferencesTest, TheLockIsNeverTakenThroughALinkOrAnotherNameOfAFile) {
    namespace fs = std::filesystem;
    const fs::path elsewhere = FileNamed("elsewhere");
    // Three ways for the lock's name to lead to a file elsewhere: a symbolic link without a
    // target, one with a target, and a second hard link, which looks like a regular file and shows
    // only in its link count.
    enum class Kind { LinkToNothing, LinkToAFile, AnotherName };
    for (const Kind kind : {Kind::LinkToNothing, Kind::LinkToAFile, Kind::AnotherName}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const fs::path folder = TemporaryFolder() / "data";
        fs::remove_all(folder);
        fs::remove(elsewhere);
        fs::create_directory(folder);
        if (kind != Kind::LinkToNothing) {
            std::ofstream(elsewhere) << "not the game's";
        }
        if (kind == Kind::AnotherName) {
            fs::create_hard_link(elsewhere, folder / "preferences.lock");
        } else {
            fs::create_symlink(elsewhere, folder / "preferences.lock");
        }

        const PreferencesFile file(folder);
        // Opened through the dangling link with permission to create, the lock would have made
        // this file; it must still be missing.
        EXPECT_EQ(fs::exists(elsewhere), kind != Kind::LinkToNothing);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "preferences.lock")));
        EXPECT_EQ(fs::hard_link_count(folder / "preferences.lock"), 1u);
        if (kind == Kind::AnotherName) {
            // The count is back from two to one: the lock's name was cut loose from the other file
            // and given to a new one, while the other file kept its text.
            EXPECT_EQ(fs::hard_link_count(elsewhere), 1u);
            std::ifstream target(elsewhere);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "not the game's");
        }
        // Replacing the odd entry must also leave a lock that works, so a second PreferencesFile
        // is refused while the first lives.
        EXPECT_THROW(PreferencesFile{folder}, DataFolderInUseError);
    }
}

TEST_F(PreferencesTest, ALostLockIsTakenAgainSoThatASecondCopyIsStillRefused) {
    namespace fs = std::filesystem;
    enum class Lost { Lock, Folder, FolderMovedAway };
    for (const Lost lost : {Lost::Lock, Lost::Folder, Lost::FolderMovedAway}) {
        SCOPED_TRACE(static_cast<int>(lost));
        Preferences& running = Relaunch();
        running.SetInt("cash", 1);
        ASSERT_TRUE(running.Flush());
        if (lost == Lost::Folder) {
            // The writer's thread may make its lock again while the folder is being emptied.
            std::error_code notEmpty;
            // Runs once in any case, then again for as long as the folder cannot be emptied, up to
            // a hundred times.
            for (int attempt = 0; attempt == 0 || (notEmpty && attempt < 100); ++attempt) {
                fs::remove_all(TemporaryFolder(), notEmpty);
            }
            ASSERT_FALSE(notEmpty) << notEmpty.message();
        } else if (lost == Lost::FolderMovedAway) {
            // The open lock file moves along with the folder and stays locked, so the running copy
            // can notice the loss only by looking at the path again.
            fs::rename(TemporaryFolder(), TemporaryFolder().string() + ".moved");
        } else {
            fs::remove(FileNamed("preferences.lock"));
        }
        // Between two writes too, and before the next change; a folder made again gets the save
        // back, which a player who quits now would otherwise lose.
        ASSERT_TRUE(Eventually([&] { return fs::exists(FileNamed("preferences.lock")); }));
        EXPECT_THROW(PreferencesFile{TemporaryFolder()}, DataFolderInUseError);
        EXPECT_TRUE(Eventually([&] { return OnDisk() == PreferenceTable{{"cash", 1}}; }));
        running.SetInt("cash", 2);
        EXPECT_TRUE(running.Flush());
        EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 2}}));
        Restart();
        // Clears the moved folder so that it does not outlast the round. In the other two cases
        // there is none, and remove_all accepts that.
        fs::remove_all(TemporaryFolder().string() + ".moved");
    }
}

TEST_F(PreferencesTest, TheLockIsKeptAFewTimesAPauseAfterAWriteToo) {
    namespace fs = std::filesystem;
    // The thirty seconds given here are far longer than the five allowed below, so the lock must
    // be looked after several times within that span and not just once at its end.
    PreferencesWriter writer(std::make_unique<PreferencesFile>(TemporaryFolder()),
                             std::chrono::seconds(30));
    writer.Submit({{"cash", 1}});
    ASSERT_TRUE(Eventually([&] { return OnDisk() == PreferenceTable{{"cash", 1}}; }));
    fs::remove(FileNamed("preferences.lock"));
    const auto removed = std::chrono::steady_clock::now();
    ASSERT_TRUE(Eventually([&] { return fs::exists(FileNamed("preferences.lock")); }));
    // This is the real limit. Eventually alone would accept a lock that came back after ten
    // seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - removed, std::chrono::seconds(5));
    EXPECT_THROW(PreferencesFile{TemporaryFolder()}, DataFolderInUseError);
}

TEST_F(PreferencesTest,
       NoSecondCopyGetsInWhenTheLockIsRemovedOnlyWhenTheFolderIsAndThenItAloneWrites) {
    namespace fs = std::filesystem;
    PreferencesFile running(TemporaryFolder());
    running.Write({{"cash", 1}});
    // However soon after the lock's removal it starts: the running copy has not looked again yet.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Nothing is called on the running copy in this loop, so it has no occasion to put its
        // lock back. The refusal must therefore rest on more than the lock file that was removed.
        fs::remove(FileNamed("preferences.lock"));
        EXPECT_THROW(PreferencesFile{TemporaryFolder()}, DataFolderInUseError);
    }
    fs::remove_all(TemporaryFolder());
    // With the folder itself gone, the second copy can make a new one and hold it. The first must
    // then find out at its next write, and fail without touching the folder that is no longer its
    // own.
    PreferencesFile second(TemporaryFolder());
    EXPECT_THROW(running.Write({{"cash", 2}}), DataFolderInUseError);
    second.Write({{"cash", 3}});
    EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 3}}));
}

/// Whether this process holds the lock of `path`, as seen from outside, without trying to take it.
bool HeldHere(const std::filesystem::path& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) != 0) {
        return false;
    }
    // A line in /proc/locks looks like "1: FLOCK ADVISORY WRITE 1234 08:01:5678 0 EOF". For
    // process 1234 and inode 5678, " 1234 " and ":5678 " are sought; the characters around the
    // numbers keep 234 or 56789 from matching.
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    const std::string process = " " + std::to_string(getpid()) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find("FLOCK") != std::string::npos && line.find(process) != std::string::npos &&
            line.find(inode) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// Another copy of the game on the same folder, started while the folder of the running one was
/// gone. Until the running copy looks again it may start, and from then on only it may write.
std::unique_ptr<PreferencesFile> StartInTheGap(const std::filesystem::path& folder,
                                               const std::function<void()>& takeAway) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Taken away anew at each attempt, because the running copy may have made the folder again
        // since the last one. The exception says that it won the race this time.
        takeAway();
        try {
            return std::make_unique<PreferencesFile>(folder);
        } catch (const DataFolderInUseError&) {
            // The running copy made its folder again first.
        }
    }
    // Fifty lost races give null, so callers must check the result before they use it.
    return nullptr;
}

/// Removes the folder, whatever the running copy makes in it meanwhile.
void RemoveAll(const std::filesystem::path& folder) {
    // The running copy may add a file while the folder is being emptied, which makes the removal
    // fail. That is no error here: StartInTheGap simply calls again.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST_F(PreferencesTest, ACopyThatLostItsFolderToAnotherNeverWritesOverWhatThatOneSaved) {
    namespace fs = std::filesystem;
    const fs::path moved = TemporaryFolder().string() + ".moved";
    for (const bool movedAway : {false, true}) {
        SCOPED_TRACE(movedAway ? "the folder moved away" : "the folder removed");
        Preferences& running = Relaunch();
        std::vector<WriteFailure> told;
        const auto listening = running.OnWriteFailed().Subscribe(
            [&](const WriteFailure& what) { told.push_back(what); });
        running.SetInt("cash", 1);
        ASSERT_TRUE(running.Flush());

        std::unique_ptr<PreferencesFile> file = StartInTheGap(TemporaryFolder(), [&] {
            if (movedAway) {
                // A folder cannot be renamed onto one that has something in it, so what an earlier
                // attempt moved away has to go first.
                RemoveAll(moved);
                std::error_code ignored;
                fs::rename(TemporaryFolder(), moved, ignored);
            } else {
                RemoveAll(TemporaryFolder());
            }
        });
        ASSERT_TRUE(file);
        auto second = std::make_unique<Preferences>(std::move(file));
        second->SetInt("cash", 3);
        ASSERT_TRUE(second->Flush());

        // However often it tries, the first copy writes nothing while the second runs...
        running.SetInt("cash", 2);
        EXPECT_FALSE(running.Flush());
        RunInRealTime();
        EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 3}}));
        // One report stands for all the failed tries. At this point the other copy still runs, so
        // it says that the folder is lost but does not yet ask for a restart.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].lostToAnother);
        EXPECT_FALSE(told[0].mustRestart);
        EXPECT_THAT(told[0].reason, testing::HasSubstr("Another copy of the game"));

        // ... nor once the second has ended: it saves no more, and its player is told to start
        // again, to play on from what the other saved.
        second.reset();
        ASSERT_TRUE(Eventually([&] { return told.size() == 2; }));
        EXPECT_TRUE(told[1].mustRestart);
        running.SetInt("cash", 4);
        EXPECT_FALSE(running.Flush());
        RunInRealTime();
        EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 3}}));
        EXPECT_EQ(told.size(), 2u);
        TakeWarnings();
        // The 2 and the 4 set in the first copy are gone for good: ending it must not save them
        // either, and the new start plays on from the other copy's 3.
        EXPECT_EQ(Relaunch().GetInt("cash"), 3);
        Restart();
        RemoveAll(moved);
    }
}

TEST_F(PreferencesTest, ACopyWhoseFolderIsTakenDuringAWriteNeverRenamesOverWhatTheOtherSaved) {
    // The other copy starts, saves and ends while a write of the running one is under way.
    std::atomic<bool> hold = false;
    std::atomic<bool> held = false;
    auto file = std::make_unique<PreferencesFile>(TemporaryFolder());
    file->beforeStep = [&](WriteStep step) {
        // Stops the write between filling the temporary file and renaming it. The held flag tells
        // the test that the writer has arrived here, and hold starts as false so that the first
        // save passes.
        while (step == WriteStep::Sync && hold) {
            held = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    Preferences running(std::move(file));
    std::vector<WriteFailure> told;
    const auto listening =
        running.OnWriteFailed().Subscribe([&](const WriteFailure& what) { told.push_back(what); });
    running.SetInt("cash", 1);
    ASSERT_TRUE(running.Flush());

    hold = true;
    running.SetInt("cash", 2);
    ASSERT_TRUE(Eventually([&] { return held.load(); }));
    RemoveAll(TemporaryFolder());
    // This temporary takes the lock, saves and ends within the statement. When the held write goes
    // on, the lock is free again, so finding no other holder is not enough: it must see that the
    // folder's save is no longer its own.
    PreferencesFile(TemporaryFolder()).Write({{"cash", 3}});
    hold = false;

    ASSERT_TRUE(Eventually([&] { return !told.empty(); })) << "not a word of the other copy";
    EXPECT_TRUE(told[0].mustRestart);
    RunInRealTime();
    EXPECT_EQ(OnDisk(), (PreferenceTable{{"cash", 3}}));
    TakeWarnings();
}

TEST_F(PreferencesTest, ALockIsTakenBackFromAnotherCopyThatHasEndedOnlyIfItSavedNothingElse) {
    namespace fs = std::filesystem;
    struct Case {
        std::string name;
        /// What the other copy saved, if it saved at all.
        std::optional<PreferenceTable> saved;
        /// Its lock is removed after it ended, so that the running copy makes one anew.
        bool lockRemoved = false;
    };
    // The running copy saved cash 1. A save of 3 by the other differs from that, with or without
    // its lock file left behind; a save of 1, or none, does not.
    for (const auto& [name, saved, lockRemoved] :
         {Case{"another copy saved and ended", {{{"cash", 3}}}},
          Case{"another copy saved, ended and lost its lock", {{{"cash", 3}}}, true},
          Case{"another copy saved the same and ended", {{{"cash", 1}}}},
          Case{"another copy saved nothing and ended", {}}}) {
        SCOPED_TRACE(name);
        Preferences& running = Relaunch();
        std::vector<WriteFailure> told;
        const auto listening = running.OnWriteFailed().Subscribe(
            [&](const WriteFailure& what) { told.push_back(what); });
        running.SetInt("cash", 1);
        ASSERT_TRUE(running.Flush());

        auto other = StartInTheGap(TemporaryFolder(), [&] { RemoveAll(TemporaryFolder()); });
        ASSERT_TRUE(other);
        if (saved) {
            other->Write(*saved);
        }
        other.reset();
        if (lockRemoved) {
            fs::remove(FileNamed("preferences.lock"));
        }

        // Had it saved something else, the running copy would lose that for it: so it takes
        // nothing back, and says why. Otherwise it takes its lock back without a word, and saves
        // what it had saved into a folder that has no copy of it.
        const bool otherSavedAnother = saved && *saved != PreferenceTable{{"cash", 1}};
        if (otherSavedAnother) {
            RunInRealTime();
            // Looked up in /proc/locks, because opening another PreferencesFile to find out would
            // take the lock when it is free and so change what is being tested.
            EXPECT_FALSE(HeldHere(FileNamed("preferences.lock")));
        } else {
            ASSERT_TRUE(Eventually([&] { return HeldHere(FileNamed("preferences.lock")); }));
            ASSERT_TRUE(Eventually([&] { return OnDisk().has_value(); }));
        }
        // Where the other copy saved nothing, the new folder held no save, so the cash 1 found
        // here was put back by the running copy.
        EXPECT_EQ(OnDisk(), saved.value_or(PreferenceTable{{"cash", 1}}));
        ASSERT_EQ(told.size(), otherSavedAnother ? 1u : 0u);
        if (otherSavedAnother) {
            EXPECT_TRUE(told[0].mustRestart);
        }
        running.SetInt("cash", 4);
        EXPECT_EQ(running.Flush(), !otherSavedAnother);
        EXPECT_EQ(OnDisk(), (otherSavedAnother ? *saved : PreferenceTable{{"cash", 4}}));
        TakeWarnings();
        Restart();
        fs::remove_all(TemporaryFolder());
    }
}

TEST_F(PreferencesTest, ARejectedCopyIsSetAsideAndTheOneBeforeItStaysUntilConfirmed) {
    {
        PreferencesFile file(TemporaryFolder());
        file.Write({{"cash", 1}});
        file.Write({{"cash", 2}});
    }
    Preferences& preferences = Relaunch();
    EXPECT_EQ(preferences.GetInt("cash"), 2);
    // Written from what is then rejected: only the last copy is replaced.
    preferences.SetInt("cash", 20);
    // This save replaces 2 with 20 and keeps 1 as the previous copy. In ordinary play 2 would have
    // moved there, but it has not been confirmed, and rejecting it later would leave nothing good
    // to go back to.
    ASSERT_TRUE(preferences.Flush());
    EXPECT_EQ(OnDisk("preferences.previous"), (PreferenceTable{{"cash", 1}}));

    ASSERT_TRUE(preferences.Reject());
    EXPECT_EQ(preferences.GetInt("cash"), 1);
    EXPECT_THAT(preferences.RecoveryNotice(),
                testing::StartsWith("Your saved game was damaged, so the game went back to the "
                                    "copy saved before it."));
    EXPECT_EQ(OnDisk("preferences.damaged-1"), (PreferenceTable{{"cash", 20}}));
    preferences.SetInt("cash", 10);
    ASSERT_TRUE(preferences.Flush());
    EXPECT_EQ(OnDisk("preferences.previous"), (PreferenceTable{{"cash", 1}}));

    // The 10 was saved by a game that went on from 1, so this rejection sets both aside. With 20
    // already under the first number, cash 1 ends up as the third, and the table starts empty.
    ASSERT_TRUE(preferences.Reject());
    EXPECT_EQ(preferences.Table(), PreferenceTable{});
    EXPECT_THAT(preferences.RecoveryNotice(), testing::HasSubstr("no good copy"));
    EXPECT_EQ(OnDisk("preferences.damaged-3"), (PreferenceTable{{"cash", 1}}));
    TakeWarnings();

    // Once confirmed, each write keeps the one before it again.
    preferences.Confirm();
    preferences.SetInt("cash", 4);
    ASSERT_TRUE(preferences.Flush());
    // After Confirm the saves move along again: 5 becomes the last copy and 4 the previous one.
    preferences.SetInt("cash", 5);
    ASSERT_TRUE(preferences.Flush());
    EXPECT_EQ(OnDisk("preferences.previous"), (PreferenceTable{{"cash", 4}}));
}

TEST_F(PreferencesTest, ASecondCopyOfTheGameIsRefusedTheFolder) {
    Relaunch();
    // The refusal holds within one process too, which is what lets these tests play two copies of
    // the game without starting a second program.
    EXPECT_THROW(PreferencesFile{TemporaryFolder()}, DataFolderInUseError);
}

TEST_F(PreferencesTest, AFolderThatCannotBeMadeIsNamedInOneLineForThePlayer) {
    // Makes an empty plain file, so that the folder asked for would lie inside something that is
    // not a folder.
    std::ofstream(FileNamed("a file"));
    const std::filesystem::path folder = FileNamed("a file") / "saves";
    try {
        PreferencesFile{folder};
        ADD_FAILURE() << "the folder was made";
    } catch (const std::system_error& error) {
        // Compared as a whole, so that the system's reason appears once and the message stays on
        // one line.
        EXPECT_EQ(std::string(error.what()), "Cannot make the folder for the saved game, " +
                                                 folder.string() + ": Not a directory");
    }
}

} // namespace
} // namespace korvath
