/*
 * Turns requests on a component into calls on the engine's Audio service, which does the playing.
 * Play goes through PlayDelayed, and enabling or disabling a component leads to the same service.
 * The source holds the settings and the _playing flag, which the code here reads but does not set;
 * Audio is a friend so that it can reach the flag.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(AudioSource) {
    type.Field("clip", &Self::clip)
        .Field("mixerGroup", &Self::mixerGroup)
        .Field("volume", &Self::volume)
        .Field("pitch", &Self::pitch)
        .Field("loop", &Self::loop)
        .Field("mute", &Self::mute)
        .Field("playOnEnable", &Self::playOnEnable)
        .Field("spatialBlend", &Self::spatialBlend)
        .Field("minDistance", &Self::minDistance)
        .Field("maxDistance", &Self::maxDistance)
        .Field("dopplerLevel", &Self::dopplerLevel)
        .Field("spread", &Self::spread)
        .Method("Play", &Self::Play)
        .Method("Stop", &Self::Stop);
}

KORVATH_DESCRIBE(AudioListener) {}

AudioClip AudioClip::FromJson(const Json& json) {
    return {json.IsNull() ? "" : json.AsString()};
}

Json AudioClip::ToJson() const {
    return id;
}

float AudioClip::Length() const {
    return Engine::Get<Audio>().Duration(id);
}

// Stop comes before the check, so a source whose clip has been emptied still ends its old sound,
// and a second Play starts over instead of overlapping the first.
void AudioSource::PlayDelayed(float realSeconds) {
    Stop();
    if (clip && IsActiveAndEnabled()) {
        Guarded(Object().Name(), [&] { Engine::Get<Audio>().Start(*this, realSeconds); });
    }
}

void AudioSource::Stop() {
    if (_playing) {
        Engine::Get<Audio>().Stop(*this);
    }
}

void AudioSource::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void AudioListener::OnEnable() {
    Engine::Get<Audio>().AddListener(*this);
}

void AudioListener::OnDisable() {
    Engine::Get<Audio>().RemoveListener(*this);
}

} // namespace korvath
