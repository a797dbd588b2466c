/*
 * Plays waves through OpenAL on a fixed pool of voices. `Play` takes a voice that has been
 * released and is no longer sounding; `Stop` and `Release` put it back. Each wave is uploaded at
 * its first play, and the buffer is shared by later plays until `Forget` or the destructor deletes
 * it.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace korvath {
namespace {

constexpr int VoiceCount = 48;
constexpr int LoopbackRate = 44100;

// Takes over `device`, and closes it if no context can be made.
std::unique_ptr<AudioDevice> WithContext(ALCdevice* device, std::vector<ALCint> attributes) {
    if (device == nullptr) {
        return nullptr;
    }
    // The limiter keeps a crowded fight from clipping.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<AudioDevice>(device, context);
}

bool IsSounding(ALuint voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers() {
    return WithContext(alcOpenDevice(nullptr), {});
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
    // Has to match what `Render` allocates: 16-bit stereo at `LoopbackRate`.
    return WithContext(alcLoopbackOpenDeviceSOFT(nullptr),
                       {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                        ALC_SHORT_SOFT, ALC_FREQUENCY, LoopbackRate});
}

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context)
    : _device(device), _context(context), _voices(VoiceCount) {
    alcMakeContextCurrent(_context);
    // `Audio` has already put distance into the gain; the position only carries a direction.
    alDistanceModel(AL_NONE);
    alGenSources(VoiceCount, _voices.data());
    _released = _voices;
}

AudioDevice::~AudioDevice() {
    // Sources go before buffers, because OpenAL will not delete a buffer still attached to a
    // source. Both need the context, so it goes after them, and the device last.
    alDeleteSources(VoiceCount, _voices.data());
    for (const auto& [wave, buffer] : _buffers) {
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

std::optional<unsigned> AudioDevice::Play(const WaveData& wave, const VoiceSettings& settings) {
    // Released voices may still be finishing a clip, so being listed is not enough.
    const auto idle = std::ranges::find_if_not(_released, IsSounding);
    if (idle == _released.end()) {
        return std::nullopt;
    }
    const ALuint voice = *idle;
    _released.erase(idle);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferOf(wave)));
    // Set before playing, so that the first samples already have the right gain and pitch.
    Change(voice, settings);
    alSourcePlay(voice);
    return voice;
}

void AudioDevice::Change(unsigned voice, const VoiceSettings& settings) {
    alSourcef(voice, AL_GAIN, settings.gain);
    alSourcef(voice, AL_PITCH, settings.pitch);
    alSourcei(voice, AL_LOOPING, settings.loop);
    // The library's space is right-handed: its listener faces -z.
    alSource3f(voice, AL_POSITION, settings.direction.x, settings.direction.y,
               -settings.direction.z);
}

void AudioDevice::Stop(unsigned voice) {
    alSourceStop(voice);
    Release(voice);
}

void AudioDevice::Release(unsigned voice) {
    // A voice must be given back only once, or it would be listed twice.
    _released.push_back(voice);
}

void AudioDevice::Forget(const WaveData& wave) {
    const auto entry = _buffers.find(&wave);
    if (entry == _buffers.end()) {
        return;
    }
    // A stopped source keeps its buffer attached, so finished voices have to be detached too
    // before the delete.
    for (const ALuint voice : _released) {
        ALint buffer = 0;
        alGetSourcei(voice, AL_BUFFER, &buffer);
        if (static_cast<ALuint>(buffer) == entry->second) {
            alSourceStop(voice);
            alSourcei(voice, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &entry->second);
    // Otherwise a later wave at the same address would play the old sound.
    _buffers.erase(entry);
}

void AudioDevice::SetSilenced(bool silenced) {
    // Acts on the listener, so voices keep playing unheard and their positions move on.
    alListenerf(AL_GAIN, silenced ? 0.0f : 1.0f);
}

WaveData AudioDevice::Render(float seconds) {
    const int frames = std::max(RoundHalfAwayToInt(seconds * LoopbackRate), 0);
    // Two samples a frame: 0.5 s is 22050 frames and 44100 samples.
    WaveData wave{LoopbackRate, 2, std::vector<std::int16_t>(2 * static_cast<std::size_t>(frames))};
    alcRenderSamplesSOFT(_device, wave.samples.data(), frames);
    return wave;
}

unsigned AudioDevice::BufferOf(const WaveData& wave) {
    const auto [entry, isNew] = _buffers.try_emplace(&wave);
    if (isNew) {
        alGenBuffers(1, &entry->second);
        // OpenAL applies direction to mono buffers only; stereo ones play as they are.
        alBufferData(entry->second, wave.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     wave.samples.data(),
                     static_cast<ALsizei>(wave.samples.size() * sizeof(std::int16_t)),
                     wave.sampleRate);
    }
    return entry->second;
}

} // namespace korvath
