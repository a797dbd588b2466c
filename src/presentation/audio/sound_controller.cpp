/*
 * Plays sound effects and ambience on AudioSource components of the object they belong to. A
 * SoundController holds one database entry, finds or adds a source for a play, and writes the
 * entry's settings to it before starting. A SoundsRandomContainer instead reuses a single source,
 * once or in a loop, and draws a new clip, volume, pitch and delay each time.
 */
#include "presentation/audio/sound_controller.h"

#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "utility/database/folder_assets.h"

namespace korvath {
namespace {

/// Sounds draw from presentation's generator, so that switching them off does not change the game.
Random& Dice() {
    return Random::Cosmetic();
}

} // namespace

KORVATH_DESCRIBE(SoundSettings) {
    type.Field("Key", &Self::Key)
        .Field("Clips", &Self::Clips)
        .Field("BlockDuplicates", &Self::BlockDuplicates)
        .Field("Volume", &Self::Volume)
        .Field("PitchRange", &Self::PitchRange)
        .Field("AudioMixerGroup", &Self::AudioMixerGroup)
        .Field("Is3D", &Self::Is3D)
        .Field("DopplerLevel", &Self::DopplerLevel)
        .Field("Spread", &Self::Spread)
        .Field("MinDistance", &Self::MinDistance)
        .Field("MaxDistance", &Self::MaxDistance);
}

KORVATH_DESCRIBE(SoundsDatabase) {
    type.Field("Sounds", &Self::Sounds).Field("folder", &Self::folder).Validate([](Self& self) {
        AppendFromFolder(self.Sounds, self.folder, &Self::Sounds);
    });
}

KORVATH_DESCRIBE(SoundController) {}

KORVATH_DESCRIBE(SoundsRandomContainer) {
    type.Field("RandomClips", &Self::RandomClips)
        .Field("isLooping", &Self::isLooping)
        .Field("RandomTime", &Self::RandomTime)
        .Field("minRandomTime", &Self::minRandomTime)
        .Field("maxRandomTime", &Self::maxRandomTime)
        .Field("PreDelay", &Self::PreDelay)
        .Field("minPreDelay", &Self::minPreDelay)
        .Field("maxPreDelay", &Self::maxPreDelay)
        .Field("minVolume", &Self::minVolume)
        .Field("maxVolume", &Self::maxVolume)
        .Field("minPitch", &Self::minPitch)
        .Field("maxPitch", &Self::maxPitch);
}

void SoundController::Play() {
    // The check for clips comes first, so an entry without any neither adds a source nor draws an
    // index from an empty range.
    const Handle<AudioSource> source = _settings.Clips.empty() ? nullptr : FreeSource();
    if (!source) {
        return;
    }
    source->clip = _settings.Clips[Dice().Index(_settings.Clips.size())];
    // Settings are written again on every play, since any idle source may be picked and a newly
    // added one has none of them.
    source->pitch = Dice().Range(_settings.PitchRange.x, _settings.PitchRange.y);
    source->volume = _settings.Volume;
    source->mixerGroup = _settings.AudioMixerGroup;
    source->spatialBlend = _settings.Is3D ? 1.0f : 0.0f;
    source->minDistance = _settings.MinDistance;
    source->maxDistance = _settings.MaxDistance;
    source->dopplerLevel = _settings.DopplerLevel;
    source->spread = _settings.Spread;
    source->Play();
}

void SoundController::Stop() {
    // Covers sources that FreeSource added as well as the one the object began with.
    for (const Handle<AudioSource>& source : Object().GetAll<AudioSource>()) {
        source->Stop();
    }
}

Handle<AudioSource> SoundController::FreeSource() {
    for (const Handle<AudioSource>& source : Object().GetAll<AudioSource>()) {
        if (!source->IsPlaying()) {
            return source;
        }
    }
    // An added source stays on the object and is found idle by later plays, so the number of
    // sources follows the largest overlap so far.
    return _settings.BlockDuplicates ? nullptr : Object().Add<AudioSource>();
}

void SoundsRandomContainer::OnStart() {
    if (isLooping) {
        StartRoutine(Loop());
    } else {
        PlayOnce();
    }
}

void SoundsRandomContainer::PlayOnce() {
    if (RandomClips.size() > 1) {
        // Steps forward by 1 to size - 1 places, which can never land on the last clip again. With
        // 4 clips and last index 2, the draw is 0 to 2: 0 gives 3, 1 gives 0 and 2 gives 1. A
        // single clip skips this and keeps index 0.
        _lastIndex = (_lastIndex + 1 + Dice().Index(RandomClips.size() - 1)) % RandomClips.size();
    }
    AudioSource& source = *Object().Get<AudioSource>();
    // An empty list makes at() throw std::out_of_range.
    source.clip = RandomClips.at(_lastIndex);
    source.volume = Dice().Range(minVolume, maxVolume);
    source.pitch = Dice().Range(minPitch, maxPitch);
    // The min and max fields are distances from PreDelay, not limits: 2 with 0.5 and 1 gives 1.5
    // to 3 seconds.
    source.PlayDelayed(Dice().Range(PreDelay - minPreDelay, PreDelay + maxPreDelay));
}

Routine SoundsRandomContainer::Loop() {
    while (true) {
        PlayOnce();
        // Counted from the call to PlayOnce, not from the end of the clip, so the delay and the
        // clip's length fall within this wait.
        co_await RealSeconds(Dice().Range(RandomTime - minRandomTime, RandomTime + maxRandomTime));
    }
}

} // namespace korvath
