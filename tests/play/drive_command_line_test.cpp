#include "engine/assets/asset_store.h"
#include "engine/assets/image_data.h"
#include "engine/core/installation.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"
#include "support/engine/engine_test.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <regex>
#include <set>
#include <sys/wait.h>

namespace korvath {
namespace {

struct Outcome {
    int status = 0;
    std::string output;
};

/// Runs the driver with `arguments`, as a shell would.
Outcome RunDriver(const std::string& arguments) {
    const std::string command =
        (installation::ProgramFolder() / "korvath-drive").string() + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome outcome;
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        outcome.output.append(buffer.data(), read);
    }
    outcome.status = WEXITSTATUS(pclose(pipe));
    return outcome;
}

TEST(DriveCommandLineTest, RefusesNumbersAndNamesThatMakeNoSenseInAFewWords) {
    for (const char* arguments :
         {"monkey nan", "monkey inf", "monkey -1", "arena 3 1e400", "arena 100000 1", "arena 201 1",
          "campaign -1", "campaign 1.5", "--level 0 campaign 1", "--level 1000001 campaign 1",
          "--level 2147483647 campaign 1", "--seed -3 campaign 1",
          "--seed 18446744073709551616 campaign 1", "--draw 8192x8192 campaign 1",
          "--data-dir '' campaign 1"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = RunDriver(arguments);
        EXPECT_NE(outcome.status, 0);
        EXPECT_LT(outcome.output.size(), 200u) << outcome.output;
        EXPECT_EQ(outcome.output.find("levels_won"), std::string::npos) << "it did not run";
    }
}

TEST(DriveCommandLineTest, ANewcomerWinsTheFirstTwoLevels) {
    const Outcome help = RunDriver("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--newcomer"), std::string::npos) << help.output;

    const Outcome outcome = RunDriver("--newcomer --seed 1 campaign 2");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find(R"("levels_won":2,)"), std::string::npos) << outcome.output;
    // He never evades, nor uses any skill of his own beyond the plain strike.
    for (const char* skill : {"evade", "dash_attack", "ultimate"}) {
        const std::size_t used = outcome.output.find(R"("skills_used":)");
        const std::size_t unused = outcome.output.find(R"("skills_unused":)");
        ASSERT_NE(used, std::string::npos);
        EXPECT_EQ(outcome.output.substr(used, unused - used).find(skill), std::string::npos)
            << skill;
    }
}

TEST(DriveCommandLineTest, ABotHeldBackByItsFlagsNeitherEvadesNorSpends) {
    const Outcome outcome = RunDriver("--no-evade --no-buy --seed 1 campaign 2");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    // Each level's line tells what it earned; the cash at the end is all of it.
    int earned = 0;
    const std::regex earning("earned (\\d+)");
    for (auto match = std::sregex_iterator(outcome.output.begin(), outcome.output.end(), earning);
         match != std::sregex_iterator(); ++match) {
        earned += std::stoi((*match)[1]);
    }
    EXPECT_GT(earned, 0) << outcome.output;
    EXPECT_NE(outcome.output.find(fmt::format(R"("cash":{},)", earned)), std::string::npos)
        << outcome.output;
    const std::size_t used = outcome.output.find(R"("skills_used":)");
    const std::size_t unused = outcome.output.find(R"("skills_unused":)");
    ASSERT_NE(used, std::string::npos);
    EXPECT_EQ(outcome.output.substr(used, unused - used).find("evade"), std::string::npos)
        << outcome.output;
}

/// The files that a run of the driver leaves in a folder of the test's own.
class DriveOutputTest : public EngineTest {
protected:
    static std::set<std::string> NamesIn(const std::filesystem::path& folder,
                                         std::string_view prefix = "") {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(prefix)) {
                names.insert(entry.path().filename().string());
            }
        }
        return names;
    }
    /// A picture of the game rather than a blank or a single colour.
    static std::size_t ShadesIn(const ImageData& picture) {
        return std::set<std::uint8_t>(picture.pixels.begin(), picture.pixels.end()).size();
    }
};

TEST_F(DriveOutputTest, TheHeroAndLevelAskedForArePlayedAndPicturedEveryTwoSeconds) {
    const std::filesystem::path shots = TemporaryFolder() / "shots";
    std::filesystem::create_directories(shots);
    const Outcome outcome = RunDriver(
        fmt::format("--seed 1 --hero Bramor --level 3 --shots {} arena 2 4", shots.string()));
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find(R"("level":3,)"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("bramor_combo_skill"), std::string::npos) << outcome.output;
    // The boot, the way into the fight and four seconds of it.
    EXPECT_THAT(NamesIn(shots), testing::IsSupersetOf({"0002s.png", "0004s.png", "0006s.png"}));
    for (const std::string& name : NamesIn(shots)) {
        EXPECT_GT(ShadesIn(LoadImage(shots / name)), 150u) << name;
    }
}

// The lines and conditions that no other script uses. Resume lies at that point of the pause
// window, in a picture of the screen's default size; counted from the bottom, it is on Settings.
TEST_F(DriveOutputTest, AScriptCountsAndTapsAPointCountedFromTheTop) {
    const std::filesystem::path script = TemporaryFolder() / "pause.script";
    std::ofstream(script) << "play until fighting\n"
                             "expect enemies > 0\n"
                             "expect not cash < 0\n"
                             "key Escape\n"
                             "expect widget Resume\n"
                             "wait 1\n"
                             "tap 640 316\n"
                             "wait 0.5\n"
                             "expect not widget Resume\n"
                             "play 1\n"
                             "expect fighting\n";
    const Outcome outcome = RunDriver("--seed 1 script " + script.string());
    EXPECT_EQ(outcome.status, 0) << outcome.output;
}

// The whole way of a preview: filmed, encoded and written by the driver, then read by the player
// that the skill screens show it in, from a folder laid out as the game's assets are.
TEST_F(DriveOutputTest, AHerosPreviewsAreRecordedUnderTheirShippedNamesAndPlayInTheGame) {
    const std::filesystem::path videos = TemporaryFolder() / "videos";
    const std::filesystem::path strips = TemporaryFolder() / "strips";
    std::filesystem::create_directories(strips);
    const Outcome outcome = RunDriver(fmt::format("--seed 1 --hero Bramor previews {} --strips {}",
                                                  videos.string(), strips.string()));
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    const std::set<std::string> recorded = NamesIn(videos);
    EXPECT_EQ(recorded, NamesIn(installation::ContentFolder() / "art/videos", "preview_bramor_"));
    Engine::Install(std::make_unique<AssetStore>(TemporaryFolder()));
    for (const std::string& name : recorded) {
        SCOPED_TRACE(name);
        const std::string id = std::filesystem::path(name).stem().string();
        EXPECT_TRUE(std::filesystem::exists(strips / (id + ".png")));

        VideoDecoder video(videos / name);
        EXPECT_EQ(video.FramesPerSecond(), 15.0f);
        // From 2 to 2.4 s.
        EXPECT_GE(video.FrameCount(), 30);
        EXPECT_LE(video.FrameCount(), 36);

        const Handle<VideoPlayer> player = SceneObject::Create("preview")->Add<VideoPlayer>();
        std::vector<int> shown;
        const Subscription listening =
            player->OnFrameReady().Subscribe([&](int frame) { shown.push_back(frame); });
        player->sendFrameReadyEvents = true;
        player->isLooping = true;
        player->SetClip({id});
        player->Play();
        ASSERT_TRUE(RunUntil([&] { return shown.size() > 1 && shown.back() == 0; }, 3.0f))
            << "it never played through and began again";
        std::vector<int> everyFrameThenTheFirst(video.FrameCount());
        std::iota(everyFrameThenTheFirst.begin(), everyFrameThenTheFirst.end(), 0);
        everyFrameThenTheFirst.push_back(0);
        EXPECT_EQ(shown, everyFrameThenTheFirst);
        ASSERT_EQ(player->targetTexture->Width(), 320);
        ASSERT_EQ(player->targetTexture->Height(), 180);
        ImageData first;
        video.Decode(0, first);
        const std::span<const std::uint8_t> pixels = player->targetTexture->Pixels();
        EXPECT_TRUE(std::ranges::equal(pixels, first.pixels));
        EXPECT_GT(ShadesIn(first), 150u);
        player->Object().Destroy();
    }
}

} // namespace
} // namespace korvath
