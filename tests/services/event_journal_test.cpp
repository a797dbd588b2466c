/*
 * Checks that event journals leave the rest of the disk alone: they replace links and pipes found
 * under their names, keep to a share of the free space and leave enough files for the save. The
 * small disks are real tmpfs mounts, which need root, so those tests are skipped without it. The
 * engine is restarted onto each disk after mounting and moved off it before unmounting.
 */
#include "engine/core/engine.h"
#include "engine/preferences/preferences.h"
#include "engine/preferences/preferences_file.h"
#include "services/sdk/event_journal.h"
#include "support/engine/engine_test.h"

#include <fmt/format.h>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace korvath {
namespace {

namespace fs = std::filesystem;

/// What the files in `folder` take of their disk, in whole blocks.
std::uintmax_t BlocksTaken(const fs::path& folder) {
    // Counts what the disk gives up, not the file sizes: a file of one byte can take 4096. lstat
    // measures a link itself and not its target, and st_blocks counts in units of 512 bytes. A
    // folder that does not exist sets the error code and yields no entries, so the result is 0.
    std::uintmax_t taken = 0;
    std::error_code gone;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, gone)) {
        struct stat status{};
        lstat(entry.path().c_str(), &status);
        taken += std::uintmax_t(status.st_blocks) * 512;
    }
    return taken;
}

std::uintmax_t FreeSpace(const fs::path& folder) {
    return fs::space(folder).available;
}

class EventJournalTest : public EngineTest {
public:
    // Worked out on each call, because Restart can change the data folder.
    static fs::path Reports() { return Engine::Current().Options().dataFolder / "reports"; }

    // Each line takes about 125 bytes, so a few of them overrun the small limits used below and
    // make the journal turn over its file.
    static void Fill(EventJournal& journal, int lines) {
        for (int line = 0; line < lines; ++line) {
            journal.Append(Json::Object({{"line", line}, {"padding", std::string(100, '.')}}));
        }
    }
};

TEST_F(EventJournalTest, ALinkOrAPipeInPlaceOfAReportIsReplacedAndWhatItLedToLeftAlone) {
    Restart({.dataFolder = TemporaryFolder() / "data"});
    const fs::path target = TemporaryFolder() / "elsewhere.txt";
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> kinds{
        {"a link", [&](const fs::path& path) { fs::create_symlink(target, path); }},
        {"another name of a file elsewhere",
         [&](const fs::path& path) { fs::create_hard_link(target, path); }},
        // One that nobody reads from would hold the game up at its first report.
        {"a pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        fs::remove_all(Reports());
        fs::create_directories(Reports());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a link to it is made.
        std::ofstream(target) << "keep";
        make(Reports() / "events.jsonl");
        if (kind != "a pipe") {
            make(Reports() / "events.old.jsonl");
        }

        // Five lines come to about 620 bytes against a limit of 300, so the journal has to deal
        // with the old report's name as well as the current one.
        EventJournal journal("events", 300);
        Fill(journal, 5);
        std::ifstream kept(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
        const fs::path report = Reports() / "events.jsonl";
        // symlink_status does not follow links, so a link to a regular file would fail here. The
        // link count of 1 shows that the report no longer shares its contents with the file
        // elsewhere.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(report)));
        EXPECT_EQ(fs::hard_link_count(report), 1u);
        EXPECT_GT(fs::file_size(report), 0u);
    }
}

/// A disk of its own, as small as the one on which the reports used to crowd out the save.
class SmallDiskTest : public EventJournalTest {
public:
    void SetUp() override { Mount("size=256k"); }
    // GTEST_SKIP returns from this function alone. When it is called from a test's body and not
    // from SetUp, the caller has to look at IsSkipped and return by itself.
    void Mount(const char* options) {
        _disk = TemporaryFolder() / "disk";
        fs::create_directories(_disk);
        if (geteuid() != 0 || mount("tmpfs", _disk.c_str(), "tmpfs", 0, options) != 0) {
            GTEST_SKIP() << "making a small disk takes the right to mount one";
        }
        _mounted = true;
        Restart({.dataFolder = _disk / "data"});
    }
    void TearDown() override {
        // The flag is cleared on the first call, so a test may unmount early and the framework's
        // own call then does nothing. The restart comes first because files still open on the disk
        // would keep it busy and make umount fail.
        if (std::exchange(_mounted, false)) {
            Restart();
            umount(_disk.c_str());
        }
    }

    const fs::path& Disk() const { return _disk; }

private:
    fs::path _disk;
    bool _mounted = false;
};

TEST_F(SmallDiskTest, TheReportsKeepToASmallShareOfTheSpaceAndGiveItUpFirst) {
    // Taken before any report is written. Each journal is then offered about 126 KB, half a
    // megabyte in all, which is more than the whole disk, so the limit of an eighth is put to the
    // test.
    const std::uintmax_t free = FreeSpace(Disk());
    std::vector<std::unique_ptr<EventJournal>> journals;
    for (const char* name : {"app_analytics", "app_platform", "attribution", "errors"}) {
        journals.push_back(std::make_unique<EventJournal>(name));
        Fill(*journals.back(), 1000);
    }
    EXPECT_LE(BlocksTaken(Reports()), free / 8) << "the reports of a whole run of play";

    // The disk fills with something else: the save, say.
    const std::uintmax_t left = 12 * 1024;
    std::ofstream(Disk() / "filler", std::ios::binary)
        << std::string(FreeSpace(Disk()) - left, '\0');
    // With about 12 KB left, an eighth is about 1.5 KB, less than one block of 4096 bytes. On such
    // blocks the reports can meet the limit below only by taking none.
    const std::uintmax_t before = FreeSpace(Disk());
    for (const auto& journal : journals) {
        Fill(*journal, 3);
    }
    EXPECT_GE(FreeSpace(Disk()), before) << "the reports made room";
    EXPECT_LE(BlocksTaken(Reports()), before / 8);
}

/// A disk with room for a handful of files, however small they are.
class FewFilesTest : public SmallDiskTest {
public:
    // Replaces the mount of the base class, since each test here mounts disks with its own number
    // of files.
    void SetUp() override {}
};

TEST_F(FewFilesTest, TheReportsLeaveTheFilesThatTheSaveNeeds) {
    for (const int files : {9, 10, 12}) {
        SCOPED_TRACE(testing::Message() << files << " files");
        // Space is ample at 4 MB, so the number of inodes is the only thing that can run out.
        // Every file and folder takes one.
        Mount(fmt::format("size=4m,nr_inodes={}", files).c_str());
        if (IsSkipped()) {
            return;
        }
        // A session's worth of reports and saves, an error among them; then the next start.
        for (const int run : {1, 2}) {
            std::vector<std::unique_ptr<EventJournal>> journals;
            for (const char* name : {"app_analytics", "app_platform", "attribution", "errors"}) {
                journals.push_back(std::make_unique<EventJournal>(name, 2048));
            }
            Preferences& preferences = Preferences::Current();
            for (int level = 1; level <= 8; ++level) {
                for (const auto& journal : journals) {
                    Fill(*journal, 10);
                }
                // Values run from 101 to 108 and then from 201 to 208, so a save left over from
                // the first run cannot pass for one of the second.
                preferences.SetInt("level", run * 100 + level);
                EXPECT_TRUE(preferences.Flush()) << "level " << level << " of run " << run;
            }
            Restart({.dataFolder = Disk() / "data"});
            EXPECT_EQ(Preferences::Current().GetInt("level"), run * 100 + 8);
        }
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        // Unmounts now, so that the next count begins on an empty disk at the same path.
        TearDown();
    }
}

TEST_F(FewFilesTest, AStartWithNoFileLeftForTheLockPlaysFromTheSaveAndSavesOnceThereIsRoom) {
    Mount("size=4m,nr_inodes=16");
    if (IsSkipped()) {
        return;
    }
    Preferences::Current().SetInt("level", 5);
    ASSERT_TRUE(Preferences::Current().Flush());
    // Moves the engine off the disk, so that the lock file can be deleted without being in use.
    Restart();
    fs::remove(Disk() / "data" / "preferences.lock");
    fs::create_directory(Disk() / "filler");
    int files = 0;
    // Empty files take inodes but no blocks. The loop ends at the first file that cannot be
    // created, which leaves none for the lock.
    while (std::ofstream(Disk() / "filler" / std::to_string(files))) {
        ++files;
    }

    Restart({.dataFolder = Disk() / "data"});
    Preferences& preferences = Preferences::Current();
    EXPECT_EQ(preferences.GetInt("level"), 5);
    preferences.SetInt("level", 6);
    EXPECT_FALSE(preferences.Flush());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("No space left")));

    // Room for the lock and for the new copy.
    fs::remove(Disk() / "filler" / "0");
    fs::remove(Disk() / "filler" / "1");
    EXPECT_TRUE(preferences.Flush());
    // Opening the same folder a second time is refused, which shows that the late flush also took
    // the lock it could not get at the start.
    EXPECT_THROW(PreferencesFile{Disk() / "data"}, DataFolderInUseError);
    Restart({.dataFolder = Disk() / "data"});
    EXPECT_EQ(Preferences::Current().GetInt("level"), 6);
}

} // namespace
} // namespace korvath
