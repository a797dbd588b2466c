/*
 * Tests the asset builder from outside: each test writes small source texts, runs the real program
 * on them, and reads back its printed messages or the files it made. Sources, output, cache and
 * log all live in the test's temporary folder, so successive builds within a test see each other's
 * results. The tests cover rebuilding and error messages first, then models, sounds, clips and
 * pictures.
 */
#include <fstream>
#include <sstream>

#include "engine/assets/asset_store.h"
#include "engine/assets/clip_data.h"
#include "engine/assets/image_data.h"
#include "engine/assets/model_data.h"
#include "engine/audio/wave_data.h"
#include "engine/core/geometry.h"
#include "engine/core/installation.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AssetBuilderTest : public EngineTest {
protected:
    // Writing to the same path again replaces the text. The stream is a temporary, so the file is
    // closed by the end of the statement and a following Build reads it in full.
    void Put(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((_art / path).parent_path());
        std::ofstream(_art / path) << text;
    }

    /// Runs the builder and returns what it printed.
    std::string Build(const std::string& output = "out") {
        // The paths are relative to the temporary folder, so every output folder shares the one
        // cache. Errors go to the same log as ordinary output, and each run overwrites it.
        const std::string command =
            fmt::format("cd '{}' && '{}/korvath-assets' . {} --cache cache >log 2>&1",
                        TemporaryFolder().string(), installation::ProgramFolder().string(), output);
        succeeded = std::system(command.c_str()) == 0;
        // A silent build leaves an empty log, which comes back as an empty string.
        return (std::ostringstream() << std::ifstream(TemporaryFolder() / "log").rdbuf()).str();
    }

    // Reads from "out" whatever folder was built last, with a new store each time so that no
    // earlier result is reused.
    ModelData Model(const std::string& id) {
        return AssetStore(TemporaryFolder() / "out").Model(id);
    }

    // Whether the last Build exited with status 0.
    bool succeeded = false;

private:
    std::filesystem::path _art = TemporaryFolder() / "art";
};

TEST_F(AssetBuilderTest, RebuildsOnlyWhatChangedAndSharesResultsThroughTheCache) {
    Put("models/paint.inc", "colour paint #ff0000");
    Put("models/crate.model", "include models/paint.inc\nbox paint 1");
    Put("models/stone.model", "ball #808080 1");
    // Only the two models count as sources; the .inc file takes part through the include.
    EXPECT_THAT(Build(), HasSubstr("2 sources built"));
    // With nothing to do, the builder prints nothing.
    EXPECT_THAT(Build(), IsEmpty());
    // A new output folder has to be filled, but the cache already holds both results.
    EXPECT_THAT(Build("elsewhere"), HasSubstr("0 sources built, 2 taken"));

    // The crate's own text stays the same, so its rebuild shows that included files are tracked.
    Put("models/paint.inc", "colour paint #0000ff");
    std::filesystem::remove(TemporaryFolder() / "art/models/stone.model");
    EXPECT_THAT(Build(), HasSubstr("1 sources built, 0 taken"));
    EXPECT_THAT(Vec3(Model("crate").meshes[0].parts[0].colors[0]), IsNear({0, 0, 1}));
    // Removing a source must also remove what was built from it.
    EXPECT_THROW(Model("stone"), AssetError);
}

TEST_F(AssetBuilderTest, AFaultFailsEveryBuildUntilItIsMendedAndNamesItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"\nbox #ffffff 1 bevl=2", "models/bad.model:2: unexpected \"bevl\""},
        {"ball pink 1", "\"pink\" is not a colour"},
        {"box #ffffff 1 on=Tail", "no bone or chain \"Tail\""},
        {"define a\nuse a\nend\nuse a", "uses itself"},
    };
    for (const auto& [text, message] : cases) {
        Put("models/bad.model", text);
        // This result is ignored on purpose: the second build, over unchanged sources, must report
        // the fault again and not take the file as done.
        Build();
        EXPECT_THAT(Build(), HasSubstr(message));
        EXPECT_FALSE(succeeded);
    }
    // The text is valid now, so the one fault left is that two folders both make a model called
    // "bad".
    Put("models/bad.model", "box #ffffff 1");
    Put("models/more/bad.model", "box #ffffff 2");
    EXPECT_THAT(Build(), HasSubstr("is also made by"));
}

TEST_F(AssetBuilderTest, EveryShapeAndItsMirrorImageFacesOutwards) {
    // Lofts and patches run in both directions and the last ball has a negative scale, since these
    // are the cases that could turn the triangles inside out.
    const char* const shapes[] = {
        "ball #ffffff 1\npatch #ff0000 | .5 10,60 | -.5",
        "box #ffffff 1 bevel=.1 taper=.6",
        "loft #ffffff axis=z domes=1 | 1 .5 | -1 .5\npatch #ff0000 | -.5 | .5",
        "loft #ffffff axis=x | -1 .5 | 1 .5\npatch #ff0000 | .5 | -.5",
        "tube #ffffff | 0,1,1 .5 | 0,-1,-1 .5",
        "plate #ffffff .2 | -1,-1 | 0,1 | 1,-1",
        "ball #ffffff 1 scale=-1,1,1",
    };
    for (const char* shape : shapes) {
        Put("models/shape.model", shape);
        Build();
        // A copy, because the model it comes from is a temporary that is gone after this line.
        const MeshPart part = Model("shape").meshes.at(0).parts.at(0);
        for (std::size_t first = 0; first < part.indices.size(); first += 3) {
            const Vec3 a = part.positions[part.indices[first]];
            const Vec3 b = part.positions[part.indices[first + 1]];
            const Vec3 c = part.positions[part.indices[first + 2]];
            // The cross product is the triangle's normal, and a + b + c points from the origin
            // towards its middle, so a positive product means it faces outwards. For (1,0,0),
            // (0,1,0), (0,0,1) both are (1,1,1), which gives 3. This works because the shapes
            // surround the origin; a triangle with no area gives 0 and fails.
            ASSERT_GT(Dot(Cross(b - a, c - a), a + b + c), 0.0f) << shape;
        }
    }
}

TEST_F(AssetBuilderTest, AFigureGetsALighterAndACoarseStandInWithTheSameOutline) {
    Put("models/figure.model", "bone Hips 0,1,0\nbone Head 0,1.6,0 parent=Hips\n"
                               "loft #ffffff smooth=4 on=Hips | 0.8 .2 | 1.2 .3 | 1.5 .2\n"
                               "patch #ff0000 lift=.01 | 1 -40,40 | 1.3\n"
                               "ball #ffffff .15 at=0,1.7,0 sides=12 on=Head");
    Build();
    ASSERT_TRUE(succeeded);
    const ModelData model = Model("figure");
    // Counts the triangles and measures the extent of one version of the body, over all its parts.
    // The mesh must exist, as the result of the search is used directly.
    const auto mesh = [&](std::string_view suffix) {
        std::size_t triangles = 0;
        // Starts inside out, so that the first position sets both corners.
        Bounds bounds{Vec3(1e9f), Vec3(-1e9f)};
        const MeshData& found =
            *std::ranges::find(model.meshes, "Body" + std::string(suffix), &MeshData::name);
        for (const MeshPart& part : found.parts) {
            triangles += part.indices.size() / 3;
            for (const Vec3& position : part.positions) {
                bounds.Encapsulate(position);
            }
        }
        return std::pair(triangles, bounds);
    };
    const auto [full, fullBounds] = mesh("");
    const auto [light, lightBounds] = mesh(LightMeshSuffix);
    const auto [far, farBounds] = mesh(FarMeshSuffix);
    // The light version must have under six tenths of the triangles: fewer than 600 for a full
    // mesh of 1000.
    EXPECT_LT(light, full * 6 / 10);
    EXPECT_GT(light, far);
    EXPECT_THAT(lightBounds.min, IsNear(fullBounds.min, 0.02f));
    EXPECT_THAT(lightBounds.max, IsNear(fullBounds.max, 0.02f));
}

TEST_F(AssetBuilderTest, ASongPlaysItsNotesInTuneAndOnTime) {
    // At 240 beats a minute a bar of four beats lasts one second, so each of the four steps takes
    // a quarter: a4, a rest, a5, and a5 held on.
    Put("sounds/test.sound", "instrument pure\n  sine hold=note decay=0.01\n"
                             "pattern phrase steps=4 a4 . a5 -\n"
                             "song tune bpm=240 bars=1\n  play pure phrase");
    Build();
    const WaveData song = LoadWave(TemporaryFolder() / "out/sounds/tune.wav");
    EXPECT_FLOAT_EQ(song.Duration(), 1.0f);
    const auto cyclesInATenthFrom = [&](double seconds) {
        // The samples of the two channels alternate, so a moment in time is at twice its frame
        // number, and the even index picks the first channel. A tenth of a second spans sampleRate
        // / 5 values: 8820 at 44100 Hz.
        const int first = 2 * RoundHalfAwayToInt(seconds * song.sampleRate);
        int cycles = 0;
        for (int index = first; index < first + song.sampleRate / 5; index += 2) {
            // One step from negative to not negative happens per cycle; index + 2 is the next
            // sample of the same channel.
            cycles += song.samples[index] < 0 && song.samples[index + 2] >= 0;
        }
        return cycles;
    };
    // 440 Hz makes 44 cycles in a tenth of a second and 880 Hz makes 88. The window may start in
    // the middle of a cycle, hence the tolerance of one.
    EXPECT_NEAR(cyclesInATenthFrom(0.1), 44, 1);
    // The window from 0.3 to 0.4 lies within the rest, so this also shows that the first note has
    // stopped in time.
    EXPECT_EQ(cyclesInATenthFrom(0.3), 0);
    EXPECT_NEAR(cyclesInATenthFrom(0.85), 88, 1);
}

TEST_F(AssetBuilderTest, AnEffectComesInVariantsAtItsPeakAndEndsWithoutAClick) {
    Put("sounds/test.sound", "sound blip peak=0.5 variants=2\n  sine pitch=440 decay=0.05\n");
    Build();
    ASSERT_TRUE(succeeded);
    std::vector<float> pitches;
    for (const char* id : {"blip_1", "blip_2"}) {
        const WaveData blip = LoadWave(TemporaryFolder() / fmt::format("out/sounds/{}.wav", id));
        // The projection compares sizes but the sample comes back with its sign, which is why it
        // goes through abs again below.
        const auto loudest = std::ranges::max(blip.samples, {},
                                              [](std::int16_t sample) { return std::abs(sample); });
        EXPECT_NEAR(std::abs(loudest), 0.5f * 32767, 2);
        // A sound that starts or stops far from zero is heard as a click.
        EXPECT_LT(std::abs(blip.samples.front()), 400);
        EXPECT_LT(std::abs(blip.samples.back()), 100);
        int rises = 0;
        for (std::size_t index = 0; index + 1 < blip.samples.size(); ++index) {
            // Neighbouring values are compared here, unlike in the song, because an effect has a
            // single channel.
            rises += blip.samples[index] < 0 && blip.samples[index + 1] >= 0;
        }
        // Cycles over seconds give the pitch in hertz.
        pitches.push_back(static_cast<float>(rises) / blip.Duration());
    }
    // A semitone and a half apart, either side of the written pitch.
    EXPECT_GT(pitches[1], pitches[0] * 1.05f);
    // Pitch steps are ratios, so the geometric mean recovers the middle: 440 * r and 440 / r
    // multiply to 440 squared.
    EXPECT_NEAR(std::sqrt(pitches[0] * pitches[1]), 440.0f, 25.0f);
}

TEST_F(AssetBuilderTest, AClipKeepsItsEventsEasesIntoItsKeysAndMirrorsSideForSide) {
    // The clip is built on the shipped skeleton, copied into the test's sources so that the
    // include finds it.
    const std::filesystem::path rig = installation::ContentFolder() / "art/models/library";
    Put("models/library/humanoid.inc",
        (std::ostringstream() << std::ifstream(rig / "humanoid.inc").rdbuf()).str());
    Put("clips/test.clips", "include models/library/humanoid.inc\n"
                            "clip reach\n"
                            "key 0 rh=.29,.90,.05\n"
                            "call .1 PlaySFX whoosh\n"
                            "key .4 in rh=.45,1.6,.4 event=check4Hit\n"
                            "clip reach_left like=reach mirror\n");
    Build();
    ASSERT_TRUE(succeeded);
    AssetStore store(TemporaryFolder() / "out");
    const ClipData& right = *store.Clip("reach");
    const ClipData& left = *store.Clip("reach_left");
    const auto track = [](const ClipData& clip, std::string_view node) {
        return *std::ranges::find(clip.tracks, node, &ClipTrack::node);
    };

    // The last key, at 0.4, sets the length of the clip.
    EXPECT_FLOAT_EQ(right.duration, 0.4f);
    for (const ClipData* clip : {&right, &left}) {
        // One event comes from the call line and one from the key, and the mirrored clip must have
        // inherited both.
        ASSERT_EQ(clip->events.size(), 2u);
        EXPECT_EQ(clip->events[0].function, "PlaySFX");
        EXPECT_EQ(clip->events[0].argument, "whoosh");
        EXPECT_FLOAT_EQ(clip->events[1].time, 0.4f);
        EXPECT_EQ(clip->events[1].argument, "check4Hit");
    }

    // Gathering speed, the arm has come well under half of the way at half of the time.
    const ClipTrack arm = track(right, "RightUpperArm");
    const Quat start = arm.Sample(0.0f).rotation;
    EXPECT_LT(Angle(start, arm.Sample(0.2f).rotation),
              0.4f * Angle(start, arm.Sample(0.4f).rotation));

    // Mirroring left to right keeps a rotation's x and turns the signs of y and z, so the left arm
    // of the mirrored clip is held against the right arm of the first.
    const Quat reached = arm.Sample(0.4f).rotation;
    const Quat mirrored = track(left, "LeftUpperArm").Sample(0.4f).rotation;
    EXPECT_THAT(Vec3(mirrored.x, mirrored.y, mirrored.z),
                IsNear({reached.x, -reached.y, -reached.z}, 0.01f));
}

TEST_F(AssetBuilderTest, APictureIsPaintedInOrderAndASlipNamesItsLine) {
    Put("textures/test.picture", "symbol block\n  rect 0 0 30 50\n"
                                 "picture tile 10\n  use block color=#f00 mirror=x\n"
                                 "  path M0 0 h10 v10 h-10 z blend=erase");
    Build();
    const ImageData tile = LoadImage(TemporaryFolder() / "out/textures/tile.png");
    const auto channels = [&](int x, int y) {
        return std::vector<int>(tile.Pixel(x, y), tile.Pixel(x, y) + 4);
    };
    // The block is drawn at the left edge and this pixel is near the right, so the red here comes
    // from mirror=x.
    EXPECT_THAT(channels(8, 2), testing::ElementsAre(255, 0, 0, 255));
    // Clear, but with no dark colour to bleed into the edge.
    EXPECT_THAT(channels(0, 0), testing::ElementsAre(255, 0, 0, 0));
    // Below the block nothing is painted, so the picture stays clear.
    EXPECT_EQ(tile.Pixel(8, 7)[3], 0);

    // Replaces the whole source, with the misspelt option on its second line.
    Put("textures/test.picture", "picture tile 10\n  circle 50 50 9 colr=#f00");
    EXPECT_THAT(Build(), HasSubstr("test.picture:2: 'circle' has no option 'colr'"));
}

} // namespace
} // namespace korvath
