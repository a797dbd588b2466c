#pragma once

#include "engine/audio/wave_data.h"
#include "engine/core/math.h"

#include <map>
#include <memory>
#include <optional>

struct ALCcontext_struct;
struct ALCdevice_struct;

namespace korvath {

struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    Vec3 direction = axis::Forward; ///< As seen by the listener.
};

/// An open output of the sound library, with a fixed number of voices. Only `Audio` uses it.
class AudioDevice {
public:
    /// Both give null when they cannot open.
    static std::unique_ptr<AudioDevice> OpenSpeakers();
    static std::unique_ptr<AudioDevice> OpenLoopback();

    AudioDevice(ALCdevice_struct* device, ALCcontext_struct* context);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    /// The voice is the caller's until Stop or Release; nothing when all are busy.
    /// `wave` must stay at its address until it is forgotten or the device closes.
    std::optional<unsigned> Play(const WaveData& wave, const VoiceSettings& settings);
    void Change(unsigned voice, const VoiceSettings& settings);
    void Stop(unsigned voice);
    /// Lets the voice play to the end of its clip.
    void Release(unsigned voice);
    /// Frees the device's copy of a wave that is about to go, cutting off released voices that
    /// still play it. No voice held by the caller may be playing it.
    void Forget(const WaveData& wave);

    void SetSilenced(bool silenced);
    WaveData Render(float seconds);

private:
    unsigned BufferOf(const WaveData& wave);

    ALCdevice_struct* _device;
    ALCcontext_struct* _context;
    std::vector<unsigned> _voices;
    std::vector<unsigned> _released;
    std::map<const WaveData*, unsigned> _buffers;
};

} // namespace korvath
