/*
 * Checks how raw key and pointer events become the state that a frame sees, and how the command
 * line and environment become launch options. Events sent to Input show up at the next Step, so
 * the tests send a batch, step, and then look. The last test changes the environment of the whole
 * process and puts it back at its end.
 */
#include "engine/platform/input.h"

#include "engine/platform/launch_options.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

struct InputTest : EngineTest {
    Input& input = Engine::Get<Input>();
};

TEST_F(InputTest, ATapBetweenTwoFramesIsHeldForOneFrame) {
    input.SendKey(Key::Space, true);
    input.SendKey(Key::Space, false);
    EXPECT_FALSE(input.IsHeld(Key::Space));
    Step();
    EXPECT_TRUE(input.WentDown(Key::Space) && input.IsHeld(Key::Space));
    // Both events came before the first Step, yet the release shows only in this second frame;
    // otherwise a quick tap would be missed by code that asks IsHeld.
    Step();
    EXPECT_TRUE(input.WentUp(Key::Space));
    EXPECT_FALSE(input.WentDown(Key::Space) || input.IsHeld(Key::Space));
}

TEST_F(InputTest, FingersAreFollowedApartAndLetGoWithTheFocus) {
    input.SendPointer({0, PointerPhase::Down, {10, 10}});
    input.SendPointer({1, PointerPhase::Down, {500, 10}});
    input.SendPointer({1, PointerPhase::Move, {520, 40}});
    input.SendPointer({0, PointerPhase::Up, {10, 10}});
    input.SendKey(Key::W, true);
    Step();
    ASSERT_EQ(input.Pointers().size(), 1u);
    // The finger left is the second: pressed at (500, 10) and moved to (520, 40), it has gone (20,
    // 30). The first went down and up within the frame.
    EXPECT_EQ(input.Pointers()[0].position - input.Pointers()[0].pressPosition, Vec2(20, 30));

    input.ReleaseAll();
    Step();
    EXPECT_TRUE(input.Pointers().empty());
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Cancel);
    EXPECT_TRUE(input.WentUp(Key::W));
}

TEST(LaunchOptionsTest, ReadsTheOptionsAndRefusesOddSizes) {
    const char* arguments[] = {"korvath", "--size", "800x600", "--touch", "--data-dir", "/saves"};
    const auto options = std::get<LaunchOptions>(ParseLaunchOptions(6, arguments));
    EXPECT_EQ(options.size.height, 600);
    EXPECT_TRUE(options.touch);
    EXPECT_EQ(options.dataFolder, "/saves");
    for (const char* size :
         {"800", "x600", "0x0", "800x600x2", "-800x600", "99999999999x600", "8192x8192"}) {
        // 8192x8192 is well formed but still refused, while 7680x4320 below passes, so the size
        // itself is limited too.
        EXPECT_FALSE(ParsePixelSize(size)) << size;
    }
    EXPECT_TRUE(ParsePixelSize("7680x4320"));

    const char* emptyFolder[] = {"korvath", "--data-dir", ""};
    EXPECT_NE(std::get<ExitStatus>(ParseLaunchOptions(3, emptyFolder)).value, 0);
}

TEST(LaunchOptionsTest, WithoutAHomeTheSaveGoesToTheAccountsHomeNotTheCurrentFolder) {
    // Copied into strings, as setenv and unsetenv may invalidate the pointers that getenv
    // returned.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string dataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const char* arguments[] = {"korvath"};
    unsetenv("XDG_DATA_HOME");
    for (const char* given : {"", "relative/home", static_cast<const char*>(nullptr)}) {
        given ? setenv("HOME", given, 1) : unsetenv("HOME");
        const auto options = std::get<LaunchOptions>(ParseLaunchOptions(1, arguments));
        EXPECT_TRUE(options.dataFolder.is_absolute()) << options.dataFolder;
        EXPECT_EQ(options.dataFolder.filename(), "korvath");
    }
    setenv("HOME", home.c_str(), 1);
    if (!dataHome.empty()) {
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    }
}

} // namespace
} // namespace korvath
