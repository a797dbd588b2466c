/*
 * Runs the built program through a shell with no display in its environment, then checks its exit
 * code, its message and that the data folder it was given does not exist.
 */
#include "engine/core/installation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace korvath {
namespace {

TEST(GameProgramTest, WithNoDisplayItSaysSoBeforeItMakesAnyFolder) {
    namespace fs = std::filesystem;
    std::string pattern = fs::temp_directory_path() / "korvath-no-display-XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so the pattern has to be a mutable
    // string.
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path data = folder / "data";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " +
                                (installation::ProgramFolder() / "korvath").string() +
                                " --data-dir " + data.string() + " 2>&1";
    // popen reads standard output alone, so the command folds standard error into it.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), read);
    }
    // This is a wait status, to be decoded before it is compared with 1.
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(output.find("There is no display to play on"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(data));
    fs::remove_all(folder);
}

} // namespace
} // namespace korvath
