/*
 * Times every playback by real frame time, with or without a device, and steers a device voice for
 * those that have one. `Start` queues a playback, `Update` advances it in each Flush phase, and it
 * leaves the list when its clip ends or `Stop` is called. Waves live in a map because the device
 * knows them by address, which a map keeps stable.
 */
#include "engine/audio/audio.h"

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace korvath {
namespace {

/// Metres a second. Anything faster is a teleport, which must not bend the pitch.
constexpr float FastestSource = 60.0f;

// Used for both the voice and the clock in `Advance`, so the two agree. The lower limit keeps time
// moving: at pitch 0 a one-second clip ends after 20 seconds.
float SpeedOf(const AudioSource& source) {
    return Clamp(source.pitch, 0.05f, 4.0f);
}

} // namespace

Audio::Audio() {
    Engine& engine = Engine::Current();
    _subscriptions += engine.OnPhase(FramePhase::Flush, [this] { Update(); });
    _subscriptions += engine.OnPause().Subscribe([this](bool paused) {
        if (_device) {
            _device->SetSilenced(paused);
        }
    });
}

// Defined here, where `AudioDevice` is a complete type that the unique_ptr can delete.
Audio::~Audio() = default;

bool Audio::OpenDevice() {
    if (!_device) {
        _device = AudioDevice::OpenSpeakers();
    }
    if (!_device) {
        Log::Warning("There is no sound device; the game will be silent");
    }
    return _device != nullptr;
}

void Audio::OpenLoopback() {
    // An open device is never replaced, since playbacks may hold its voices.
    if (_device || !(_device = AudioDevice::OpenLoopback())) {
        throw std::runtime_error("A loopback sound device cannot be opened");
    }
}

WaveData Audio::Record(float seconds) {
    if (!_device) {
        throw std::logic_error("Recording needs a loopback device");
    }
    return _device->Render(seconds);
}

const WaveData& Audio::Wave(const std::string& id) {
    if (!_waves.contains(id)) {
        // If loading throws, nothing has been recorded and the next call tries again. Sounds from
        // `Add` never get here, which is why `ForgetUnused` leaves them alone.
        _waves.emplace(id, LoadWave(Engine::Get<AssetStore>().File(AssetKind::Sound, id)));
        _readFromFiles.insert(id);
    }
    _askedFor.insert(id);
    return _waves.at(id);
}

float Audio::Duration(const std::string& id) {
    if (const auto loaded = _waves.find(id); loaded != _waves.end()) {
        return loaded->second.Duration();
    }
    const auto [entry, isNew] = _durations.try_emplace(id);
    if (isNew) {
        try {
            entry->second = WaveDuration(Engine::Get<AssetStore>().File(AssetKind::Sound, id));
        } catch (...) {
            // Removes the placeholder, or the next call would return 0 seconds for a bad file.
            _durations.erase(entry);
            throw;
        }
    }
    return entry->second;
}

void Audio::Add(const std::string& id, WaveData wave) {
    _waves.emplace(id, std::move(wave));
}

void Audio::ForgetUnused() {
    std::erase_if(_readFromFiles, [this](const std::string& id) {
        const WaveData& wave = _waves.at(id);
        // A clip in `_playbacks` must stay: its voice may be using the buffer, and a delayed one
        // has yet to fetch the wave.
        if (_askedFor.contains(id) ||
            std::ranges::find(_playbacks, id, &Playback::clip) != _playbacks.end()) {
            return false;
        }
        if (_device) {
            // Must come before the erase, as the device finds its buffer by the wave's address.
            _device->Forget(wave);
        }
        _waves.erase(id);
        return true;
    });
    // A sound asked for thus survives one call, and goes at the next unless it is playing or asked
    // for again.
    _askedFor.clear();
}

void Audio::Start(AudioSource& source, float delay) {
    if (_device) {
        Wave(source.clip.id); // Read now, so that a bad file is reported by the source.
    }
    // `Wave` and `Duration` can throw, but only before the playback is added and the source marked
    // as playing.
    _playbacks.push_back({.source = &source,
                          .clip = source.clip.id,
                          .duration = Duration(source.clip.id),
                          .delay = delay});
    source._playing = true;
}

void Audio::Stop(AudioSource& source) {
    // The source must have a playback, as the result is used unchecked. There is no voice during
    // the delay, without a device, or when none was idle.
    const auto playback = std::ranges::find(_playbacks, &source, &Playback::source);
    if (playback->voice) {
        _device->Stop(*playback->voice);
    }
    _playbacks.erase(playback);
    source._playing = false;
}

void Audio::Update() {
    // The voice of a clip that has ended is left to finish by the device's own clock.
    std::erase_if(_playbacks, [this](Playback& playback) {
        playback.source->_playing = Advance(playback);
        if (!playback.source->_playing && playback.voice) {
            _device->Release(*playback.voice);
        }
        return !playback.source->_playing;
    });
}

bool Audio::Advance(Playback& playback) {
    if (!playback.started) {
        // Tested before the frame is subtracted. With frames of 0.016 s, a delay of 0.02 goes to
        // 0.004, then -0.012, and the sound starts in the third update.
        playback.started = playback.delay <= 0.0f;
        playback.delay -= Time::RealDelta();
        if (playback.started && _device) {
            // May give no voice when all are busy. It is not tried again; the playback just runs
            // its time in silence.
            playback.voice = _device->Play(Wave(playback.clip), SettingsOf(playback));
        }
        return true;
    }
    if (playback.voice) {
        _device->Change(*playback.voice, SettingsOf(playback));
    }
    const float duration = playback.duration;
    // Counts seconds of the clip, not of the clock: at pitch 2 a frame of 0.016 s adds 0.032.
    playback.played += Time::RealDelta() * SpeedOf(*playback.source);
    if (playback.source->loop) {
        playback.played = Repeat(playback.played, duration);
        return true;
    }
    return playback.played < duration;
}

VoiceSettings Audio::SettingsOf(Playback& playback) const {
    const AudioSource& source = *playback.source;
    const float gain = source.volume * AudioMixer::Current().GainOf(source.mixerGroup);
    VoiceSettings settings{.gain = source.mute ? 0.0f : std::max(gain, 0.0f),
                           .pitch = SpeedOf(source),
                           .loop = source.loop};
    if (source.spatialBlend <= 0.0f) {
        return settings;
    }

    Vec3 offset = source.Object().Position();
    // The listener added last is the one that hears. With none, the ears are at the origin, facing
    // forward.
    if (!_listeners.empty()) {
        const SceneObject& ears = _listeners.back()->Object();
        offset = ears.InverseTransformDirection(offset - ears.Position());
    }
    const float fullVolumeRange = std::max(source.minDistance, 0.01f);
    // Past `maxDistance` the sound gets no quieter. The outer max keeps the ratio below at 1 or
    // less. With a minimum of 1 m, 4 m away gives a quarter of the gain at blend 1, and 0.625 at
    // blend 0.5.
    const float distance = std::max(std::min(Length(offset), source.maxDistance), fullVolumeRange);
    settings.gain *= Lerp(1.0f, fullVolumeRange / distance, source.spatialBlend);
    // A lower blend or wider spread pulls the direction towards straight ahead; 180 degrees leaves
    // nothing of the real one.
    const float focus = Clamp01(source.spatialBlend) * Clamp01(1.0f - source.spread / 180.0f);
    settings.direction = Normalized(Lerp(axis::Forward, Normalized(offset), focus));

    if (playback.lastOffset && Time::RealDelta() > 0.0f) {
        constexpr float SpeedOfSound = 343.0f;
        // Only the change in distance counts, whoever moved. From 10 m to 10.343 m in 0.01 s is
        // 34.3 m/s, which divides the pitch by 1.1 at `dopplerLevel` 1.
        const float receding = (Length(offset) - Length(*playback.lastOffset)) / Time::RealDelta();
        if (std::abs(receding) < FastestSource) {
            settings.pitch /= std::max(1.0f + source.dopplerLevel * receding / SpeedOfSound, 0.5f);
        }
    }
    playback.lastOffset = offset;
    return settings;
}

} // namespace korvath
