/*
 * Runs shell snippets that source the setup script and compares what they print with exact
 * expectations, once for the note about an old profile of play and once for the number of parallel
 * jobs. Both tests go through one helper that folds error output into the answer, so a stray error
 * message fails a comparison just as a wrong answer does. The profile test grows a throwaway git
 * repository commit by commit, and each expectation there depends on the changes made before it.
 */
#include "engine/core/installation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

namespace korvath {
namespace {

namespace fs = std::filesystem;

/// What a shell says, with its errors, to `commands` run in `folder`.
std::string Say(const fs::path& folder, const std::string& commands) {
    // The braces group the commands so that the redirection covers all of them and not just the
    // last. The quotes let the folder's path hold spaces, and the && keeps the commands from
    // running elsewhere if the folder cannot be entered.
    const std::string line = "cd '" + folder.string() + "' && { " + commands + "; } 2>&1";
    std::FILE* shell = popen(line.c_str(), "r");
    std::string said;
    // A line longer than 255 characters arrives in several pieces, which the appending joins
    // again.
    for (char buffer[256]; std::fgets(buffer, sizeof buffer, shell) != nullptr;) {
        said += buffer;
    }
    pclose(shell);
    return said;
}

TEST(SetupScriptsTest, TheProfileOfPlayIsCalledOlderThanTheCodeOnlyWhenItIs) {
    const fs::path checkout = installation::ContentFolder().parent_path();
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / fmt::format("profile-note-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder / "tools/setup");
    fs::create_directories(folder / "src");
    const std::string note = "bash -c 'source " + (checkout / "tools/setup/prepare.sh").string() +
                             "; note_stale_profile'";
    const std::string commit = "git -c user.name=t -c user.email=t@t commit -qam step";
    // Appending makes the file differ on every call; rewriting the same text would leave git
    // nothing to commit. The add is needed because commit -a takes only files git already tracks.
    const auto change = [&](const std::string& file) {
        std::ofstream(folder / file, std::ios::app) << "x";
        Say(folder, "git add -A && " + commit);
    };

    EXPECT_EQ(Say(folder, note), "") << "outside a checkout";
    Say(folder, "git init -q");
    change("src/game.cpp");
    change("tools/setup/play_profile.tar.xz");
    EXPECT_EQ(Say(folder, note), "");
    change("tools/setup/other.sh");
    EXPECT_EQ(Say(folder, note), "") << "only the code counts";

    change("src/game.cpp");
    EXPECT_THAT(
        Say(folder, note),
        testing::MatchesRegex("Note: the release build's profile of play "
                              "\\(tools/setup/play_profile.tar.xz\\) is older than the code "
                              "it profiles: 1 commit to src/ since it was taken; retake it "
                              "with tools/setup/profile.sh.\n"));
    change("src/game.cpp");
    // The count grows with the commits since the profile's own, and the noun turns plural with it.
    EXPECT_THAT(Say(folder, note), testing::HasSubstr(": 2 commits to src/"));

    // Retaken and not yet committed, and then committed.
    std::ofstream(folder / "tools/setup/play_profile.tar.xz") << "new";
    // Opening without the append flag replaces the profile's contents, and a changed working copy
    // is enough to silence the note.
    EXPECT_EQ(Say(folder, note), "");
    Say(folder, commit);
    EXPECT_EQ(Say(folder, note), "");
    fs::remove_all(folder);
}

TEST(SetupScriptsTest, TheJobsAreTheCallersOnlyWhenTheyAreAWholeNumberAboveNone) {
    const fs::path checkout = installation::ContentFolder().parent_path();
    // The setting goes in front of bash, so it holds for that one process: either an assignment or
    // an env -u that removes the variable.
    const auto jobs = [&](const std::string& setting) {
        return Say(fs::temp_directory_path(), setting + " bash -c 'source " +
                                                  (checkout / "tools/setup/prepare.sh").string() +
                                                  "; parallel_jobs'");
    };
    const std::string each = Say(fs::temp_directory_path(), "nproc");
    // 08 must be read as decimal, since a shell's arithmetic takes a leading zero for octal and
    // refuses the 8. The twenty nines do not fit in 64 bits and must fall back to the processor
    // count.
    for (const auto& [setting, expected] : std::vector<std::pair<std::string, std::string>>{
             {"CTEST_PARALLEL_LEVEL=3", "3\n"},
             {"CTEST_PARALLEL_LEVEL=08", "8\n"},
             {"env -u CTEST_PARALLEL_LEVEL", each},
             {"CTEST_PARALLEL_LEVEL=", each},
             {"CTEST_PARALLEL_LEVEL=junk", each},
             {"CTEST_PARALLEL_LEVEL='2 3'", each},
             {"CTEST_PARALLEL_LEVEL=0", each},
             {"CTEST_PARALLEL_LEVEL=-3", each},
             {"CTEST_PARALLEL_LEVEL=99999999999999999999", each},
         }) {
        EXPECT_EQ(jobs(setting), expected) << setting;
    }
}

} // namespace
} // namespace korvath
