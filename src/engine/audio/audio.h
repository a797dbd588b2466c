#pragma once

#include "engine/audio/wave_data.h"
#include "engine/core/math.h"
#include "engine/core/subscription.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace korvath {

class AudioDevice;
class AudioListener;
class AudioSource;
struct VoiceSettings;

/// Keeps time for the playing sources and sends them to the output: `Engine::Get<Audio>()`.
/// It is silent until an output is opened, and while the game is in the background.
class Audio {
public:
    Audio();
    ~Audio();

    /// Opens the speakers. With none it logs a warning, returns false and stays silent.
    bool OpenDevice();
    /// Opens an output that plays only into Record. Throws if the sound library cannot.
    void OpenLoopback();
    /// The next seconds of the loopback output, in stereo. Call it after each frame.
    WaveData Record(float seconds);

    /// The sound asset, loaded at first use. Throws an AssetError that names a bad one.
    const WaveData& Wave(const std::string& id);
    /// Its seconds. Without a device to play them, the samples of a sound are never read.
    float Duration(const std::string& id);
    /// Registers a sound made in memory, unless that id is loaded already.
    void Add(const std::string& id, WaveData wave);
    /// Drops each sound read from its file that nothing plays and that nobody has asked for since
    /// the last call, so that one scene's sounds do not stay for all later ones. Sounds made in
    /// memory stay.
    void ForgetUnused();

private:
    friend class AudioListener;
    friend class AudioSource;

    struct Playback {
        AudioSource* source = nullptr;
        std::string clip;
        float duration = 0.0f;
        float delay = 0.0f;
        float played = 0.0f; ///< Seconds of the clip.
        bool started = false;
        std::optional<unsigned> voice;
        std::optional<Vec3> lastOffset;
    };

    void Start(AudioSource& source, float delay);
    void Stop(AudioSource& source);
    void AddListener(AudioListener& listener) { _listeners.push_back(&listener); }
    void RemoveListener(AudioListener& listener) { std::erase(_listeners, &listener); }
    void Update();
    /// False once the clip has ended.
    bool Advance(Playback& playback);
    VoiceSettings SettingsOf(Playback& playback) const;

    std::map<std::string, WaveData> _waves;
    std::map<std::string, float> _durations; ///< Of sounds read from their files.
    std::set<std::string> _readFromFiles;
    std::set<std::string> _askedFor;
    std::unique_ptr<AudioDevice> _device;
    std::vector<Playback> _playbacks;
    std::vector<AudioListener*> _listeners;
    Subscriptions _subscriptions;
};

} // namespace korvath
