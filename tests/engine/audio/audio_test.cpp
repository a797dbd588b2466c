/*
 * Plays sounds through the engine's audio and checks either the source's state as time passes or
 * the loudness of what is recorded. A tone made in memory serves as the clip, so levels do not
 * depend on a shipped sound. Tests that measure loudness open the loopback first, then change a
 * volume or a place and compare the new peak with an earlier one.
 */
#include <fstream>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        WaveData tone;
        // As many samples as the sample rate, which makes the tone one second long.
        for (int index = 0; index < tone.sampleRate; ++index) {
            // A cycle takes about 105 samples, so even a short recording holds full peaks.
            tone.samples.push_back(static_cast<std::int16_t>(8000.0 * std::sin(index * 0.06)));
        }
        audio.Add("tone", tone);
        source->clip = {"tone"};
    }

    /// The loudest sample of the left and right channels, once changes have settled.
    Vec2 Loudness() {
        // The step lets the engine pass on what the test changed, and the first recording is
        // thrown away because it may still hold the change in progress.
        Step();
        audio.Record(0.05f);
        const WaveData heard = audio.Record(0.02f);
        Vec2 peak(0.0f);
        for (std::size_t index = 0; index < heard.samples.size(); ++index) {
            // Samples of the two channels alternate, left first.
            float& channel = index % 2 == 0 ? peak.x : peak.y;
            channel = std::max(channel, std::abs(static_cast<float>(heard.samples[index])));
        }
        return peak;
    }

    Audio& audio = Engine::Get<Audio>();
    Handle<AudioSource> source = SceneObject::Create("speaker")->Add<AudioSource>();
};

TEST_F(AudioTest, KeepsTimeWithNoDevice) {
    source->pitch = 2.0f;
    // At double pitch the one-second tone takes 0.5 s, so with the delay it ends at 1.0 s, between
    // the two checks at 0.95 s and 1.1 s.
    source->PlayDelayed(0.5f);
    RunFor(0.95f);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.15f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ASoundsHeaderGivesTheLengthOfItsSamplesAndACutOffFileIsRefused) {
    const AssetStore& assets = Engine::Get<AssetStore>();
    for (const std::string& id : assets.Ids(AssetKind::Sound)) {
        const std::filesystem::path file = assets.File(AssetKind::Sound, id);
        EXPECT_EQ(WaveDuration(file), LoadWave(file).Duration()) << id;
    }
    const std::filesystem::path cutOff = TemporaryFolder() / "cut_off.wav";
    std::filesystem::copy_file(assets.File(AssetKind::Sound, "evade"), cutOff);
    // The header still promises the full length, so reading the header alone must also notice that
    // samples are missing.
    std::filesystem::resize_file(cutOff, std::filesystem::file_size(cutOff) / 2);
    EXPECT_THROW(WaveDuration(cutOff), AssetError);
    EXPECT_THROW(LoadWave(cutOff), AssetError);
}

TEST_F(AudioTest, GroupVolumesAddUpInDecibels) {
    audio.OpenLoopback();
    AudioMixer& mixer = AudioMixer::Current();
    mixer.groups = {{"all", "", 0.0f, "allVolume"}, {"effects", "all", 0.0f, "effectsVolume"}};
    source->mixerGroup = "effects";
    source->Play();
    const float full = Loudness().x;
    ASSERT_GT(full, 2000.0f);

    mixer.SetFloat("allVolume", -14.0f);
    mixer.SetFloat("effectsVolume", -6.0f);
    // The source's group sits inside the other, so -14 and -6 make -20 dB, a tenth of the
    // amplitude.
    EXPECT_NEAR(Loudness().x / full, 0.1f, 0.01f);
    mixer.SetFloat("allVolume", -80.0f);
    EXPECT_LE(Loudness().x, 2.0f);
}

TEST_F(AudioTest, APlacedSoundComesFromItsSideOfTheListener) {
    audio.OpenLoopback();
    const auto ears = SceneObject::Create("ears");
    ears->Add<AudioListener>();
    // Facing right, along x, puts the source on the z axis to the listener's left.
    ears->SetForward(axis::Right);
    source->spatialBlend = 1.0f;
    source->Object().SetPosition({0.0f, 0.0f, 4.0f});
    source->Play();
    const Vec2 near = Loudness();
    EXPECT_GT(near.x, 3.0f * near.y);

    source->Object().SetPosition({0.0f, 0.0f, 20.0f});
    // Compares the left channel with itself, so the difference between the sides cancels out and
    // distance alone counts.
    EXPECT_NEAR(Loudness().x / near.x, 0.25f, 0.02f);
}

TEST_F(AudioTest, ASoundDroppedBetweenScenesIsReadAgainAndStillHeard) {
    audio.OpenLoopback();
    const auto other = SceneObject::Create("other")->Add<AudioSource>();
    other->clip = {"alert"};
    other->loop = true;
    other->Play();
    EXPECT_GT(Loudness().x, 100.0f);
    other->Stop();
    source->loop = true;
    source->Play();
    audio.ForgetUnused();
    audio.ForgetUnused(); // "alert" goes; the playing tone, made in memory, stays
    EXPECT_GT(Loudness().x, 100.0f);

    source->Stop();
    // The source still names the clip that was dropped, so playing it must load the file again.
    other->Play();
    EXPECT_GT(Loudness().x, 100.0f);
}

TEST_F(AudioTest, AMissingClipIsLoggedByName) {
    source->clip = {"no_such_sound"};
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no_such_sound")));
}

} // namespace
} // namespace korvath
