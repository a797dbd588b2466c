/*
 * Checks which addresses Links passes on to a browser, and how the desktop's opener is started and
 * its failure reported. The first test replaces the browser with a recorder; the others route it
 * to OpenOnDesktop and put a script named xdg-open on a PATH that holds nothing else. That script
 * runs as a real process, so Failed mixes real pauses with stepped frames.
 */
#include "engine/platform/links.h"
#include "support/engine/engine_test.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace korvath {
namespace {

TEST_F(EngineTest, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    Links links;
    links.browser = [&](const std::string& url, const Links::Failed&) {
        opened.push_back(url);
        return true;
    };
    for (const char* url :
         {"file:///etc/passwd", "--help", "https://a.example/ b", "", "https://a.example/?q=1"}) {
        links.Open(url);
    }
    // Four of the five addresses are refused, with one warning each; the one with a space in it is
    // among them.
    EXPECT_THAT(opened, testing::ElementsAre("https://a.example/?q=1"));
    EXPECT_EQ(TakeWarnings().size(), 4u);
}

/// A desktop whose opener is a script in a folder of the test's own, which writes down what it was
/// given and ends as told.
class DesktopOpenerTest : public EngineTest {
protected:
    // The old PATH is copied before setenv can overwrite it, and the destructor puts it back for
    // later tests in this process.
    DesktopOpenerTest() : _path(std::getenv("PATH")) {
        setenv("PATH", TemporaryFolder().c_str(), 1);
        setenv("OPENER_RECORD", Record().c_str(), 1);
        links.browser = [this](const std::string& url, Links::Failed failed) {
            return links.OpenOnDesktop(url, std::move(failed));
        };
    }
    ~DesktopOpenerTest() override {
        setenv("PATH", _path.c_str(), 1);
        unsetenv("OPENER_RECORD");
    }

    void InstallOpener(int exitStatus) {
        const std::filesystem::path opener = TemporaryFolder() / "xdg-open";
        // The script records the number of its arguments, then each on a line. The ".done" file is
        // made after that, so whoever sees it can read a whole record. With PATH cut down, it
        // keeps to what the shell has built in.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$OPENER_RECORD\"\n"
                              << ": > \"$OPENER_RECORD.done\"\nexit " << exitStatus << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    std::filesystem::path Record() { return TemporaryFolder() / "record.txt"; }
    std::string Recorded() {
        std::stringstream text;
        text << std::ifstream(Record()).rdbuf();
        return text.str();
    }

    /// Steps until the opener is done, and tells whether it failed.
    bool Failed(std::string_view url) {
        bool failed = false;
        EXPECT_TRUE(links.Open(url, [&] { failed = true; }));
        // The opener runs in real time, alongside the stepped clock.
        const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
        const std::filesystem::path done = Record().string() + ".done";
        EXPECT_TRUE(RunUntil([&] { return pause(), std::filesystem::exists(done); }, 5.0f));
        // The script makes its ".done" file before it exits, so its status may arrive some frames
        // later. A successful opener uses up all 20 frames.
        for (int frame = 0; frame < 20 && !failed; ++frame) {
            pause();
            Step();
        }
        return failed;
    }

    Links links;

private:
    std::string _path;
};

TEST_F(DesktopOpenerTest, GivesTheAddressAsOneArgumentThatNoShellReads) {
    InstallOpener(0);
    // Through a shell, any of these would make the file.
    const std::string injected = (TemporaryFolder() / "injected").string();
    const std::string url = "https://a.example/p?q=1;:>" + injected + "&r=$(:>" + injected +
                            ")`:>" + injected + "`|:>" + injected;
    EXPECT_FALSE(Failed(url));
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(injected));
}

TEST_F(DesktopOpenerTest, AnOpenerThatGivesUpOrIsMissingIsReported) {
    InstallOpener(3);
    EXPECT_TRUE(Failed("https://a.example/"));
    std::filesystem::remove(TemporaryFolder() / "xdg-open");
    // With no opener to start, Open itself returns false instead of calling back later.
    EXPECT_FALSE(links.Open("https://a.example/"));
    EXPECT_EQ(TakeWarnings().size(), 3u);
}

} // namespace
} // namespace korvath
