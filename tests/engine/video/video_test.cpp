/*
 * Encodes a short video in the fixture, then plays it from a temporary asset folder and compares
 * the reported frame numbers and the pixels of the target texture. A second file that is no real
 * video shows how a failure to open is logged.
 */
#include "engine/assets/asset_store.h"
#include "engine/assets/image_data.h"
#include "engine/render/texture.h"
#include "engine/video/video_encoder.h"
#include "engine/video/video_player.h"
#include "support/engine/engine_test.h"

#include <fstream>

namespace korvath {
namespace {

class VideoTest : public EngineTest {
protected:
    /// One second in which the top half grows redder by 20 a frame, over a blue bottom half.
    VideoTest() {
        VideoEncoder encoder({.width = 40, .height = 36, .framesPerSecond = 10, .quality = 63});
        for (int frame = 0; frame < 10; ++frame) {
            ImageData picture = ImageData::Blank(40, 36);
            // Walks the 18 rows of the upper half and colours the pixel 18 rows below as well:
            // pixel 41 is column 1 of row 1 and also of row 19.
            for (int pixel = 0; pixel < 40 * 18; ++pixel) {
                picture.Pixel(pixel % 40, pixel / 40)[0] = static_cast<std::uint8_t>(20 * frame);
                picture.Pixel(pixel % 40, 18 + pixel / 40)[2] = 255;
            }
            encoder.AddFrame(picture);
        }
        std::filesystem::create_directories(TemporaryFolder() / "videos");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(TemporaryFolder() / "videos/glow.ogv") << encoder.Finish();
        std::ofstream(TemporaryFolder() / "videos/broken.ogv") << "OggS and nothing more";
        Engine::Install(std::make_unique<AssetStore>(TemporaryFolder()));
    }

    Handle<VideoPlayer> player = SceneObject::Create("screen")->Add<VideoPlayer>();
};

TEST_F(VideoTest, StepsToItsFirstFrameThenPlaysAndLoops) {
    std::vector<int> frames;
    const auto listening =
        player->OnFrameReady().Subscribe([&](int frame) { frames.push_back(frame); });
    player->sendFrameReadyEvents = true;
    player->isLooping = true;
    player->SetClip({"glow"});
    // Shows frame 0 without starting playback, so ten engine frames later it is still the only
    // one.
    player->StepForward();
    Step(10);
    EXPECT_THAT(frames, testing::ElementsAre(0));

    player->Play();
    // At 10 frames a second this is 13.5 frame times: on from frame 0 through 9, then 0 to 3 of
    // the next loop.
    RunFor(1.35f);
    EXPECT_THAT(frames, testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3));
    const auto pixels = player->targetTexture->Pixels();
    // Frame 3 has a red of 20 * 3 = 60 in its first pixel; the tolerance allows for lossy
    // encoding. The second byte from the end is the blue of the last four-byte pixel.
    EXPECT_NEAR(pixels[0], 60, 6);
    EXPECT_NEAR(pixels[pixels.size() - 2], 255, 6);
}

TEST_F(VideoTest, ACorruptVideoIsLoggedByName) {
    player->SetClip({"broken"});
    player->Play();
    Step();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("broken.ogv")));
}

} // namespace
} // namespace korvath
