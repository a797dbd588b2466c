/*
 * Plays sounds and music through the managers and judges the result by recorded samples, by the
 * sources left playing or by the clips' own waveforms. Listening steps the game first, so a switch
 * or a new play has had a frame to act before anything is recorded.
 */
#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "presentation/audio/global_audio_player.h"
#include "presentation/audio/music_manager.h"
#include "presentation/audio/sounds_manager.h"
#include "presentation_test.h"

namespace korvath {
namespace {

class GameAudioTest : public PresentationTest {
protected:
    // The signs widen both ends to int, so a low of -32768 gives 32768 instead of overflowing. The
    // wave must hold at least one sample.
    static int PeakOf(const WaveData& wave) {
        const auto [low, high] = std::ranges::minmax(wave.samples);
        return std::max(-low, +high);
    }

    // The first 0.05 s is recorded and dropped, so the verdict rests on the 0.1 s after it.
    bool IsAnythingHeard() {
        Step();
        audio.Record(0.05f);
        return PeakOf(audio.Record(0.1f)) > 50;
    }

    Audio& audio = Engine::Get<Audio>();
    SoundsManager& sounds = Get<SoundsManager>();
    MusicManager& music = Get<MusicManager>();
};

TEST_F(GameAudioTest, EachSwitchSilencesItsOwnAndOnlyItsOwn) {
    audio.OpenLoopback();
    music.SetSwitchedOn(false);
    music.Play("Theme");
    EXPECT_FALSE(IsAnythingHeard());
    GlobalAudioPlayer::PlaySFX("explosion");
    EXPECT_TRUE(IsAnythingHeard());

    sounds.SetSwitchedOn(false);
    GlobalAudioPlayer::PlaySFX("win");
    EXPECT_FALSE(IsAnythingHeard());
    // Play is not called again: the theme asked for while the music was off must be heard now.
    music.SetSwitchedOn(true);
    EXPECT_TRUE(IsAnythingHeard());
}

TEST_F(GameAudioTest, OverlappingPlaysAddSourcesUnlessDuplicatesAreBlocked) {
    const auto playing = [] {
        return std::ranges::count_if(World::Current().FindAll<AudioSource>(),
                                     [](const auto& source) { return source->IsPlaying(); });
    };
    for (const char* key : {"coin", "coin", "coin", "win", "win", "no such sound"}) {
        sounds.Play(key);
    }
    // Three coins, one win and nothing for the unknown key.
    EXPECT_EQ(playing(), 4);
    sounds.StopAll();
    EXPECT_EQ(playing(), 0);
}

// Half of the first fade takes the volume from 1 to 0.5, and half of the second from there to 0.7.
// Starting from the old target of 0 would give 0.45.
TEST_F(GameAudioTest, TheMusicsVolumeMovesInRealTimeFromWhereItIs) {
    Time::SetScale(0.0f);
    music.SetVolume(0.0f, 1.0f);
    Step(30);
    music.SetVolume(0.9f, 0.2f);
    Step(6);
    EXPECT_NEAR(music.Sources[0]->volume, 0.7f, 0.01f);
}

// With two clips, never repeating means strict alternation.
TEST_F(GameAudioTest, AmbienceNeverRepeatsAClip) {
    const auto source =
        Build(
            R"({"AudioSource": {}, "SoundsRandomContainer": {"isLooping": true, "RandomClips": ["tick", "click"]}})")
            ->Get<AudioSource>();
    for (const char* expected : {"click", "tick", "click"}) {
        Step(30);
        EXPECT_EQ(source->clip.id, expected);
        Step(30);
    }
}

TEST_F(GameAudioTest, EverySoundExistsAndNoneClipsOrClicks) {
    for (const SoundSettings& sound : sounds.database->Sounds) {
        for (const AudioClip& clip : sound.Clips) {
            const WaveData& wave = audio.Wave(clip.id);
            EXPECT_THAT(PeakOf(wave), testing::AllOf(testing::Gt(3000), testing::Lt(31000)))
                << clip.id;
            // A wave that starts or ends far from zero is heard as a click.
            EXPECT_LT(std::abs(wave.samples.front()) + std::abs(wave.samples.back()), 300)
                << clip.id;
        }
    }
    const std::vector<std::int16_t>& theme = audio.Wave("theme").samples;
    EXPECT_NEAR(theme[0], theme[theme.size() - 2], 2500);
}

} // namespace
} // namespace korvath
