#pragma once

#include "engine/audio/audio_source.h"

#include <string>
#include <vector>

namespace korvath {

struct SoundSettings {
    std::string Key;
    std::vector<AudioClip> Clips; ///< One is drawn for each play.
    bool BlockDuplicates = false; ///< A play is dropped while every source is busy.
    float Volume = 1.0f;
    Vec2 PitchRange{1.0f};
    std::string AudioMixerGroup = "Effects";
    /// The rest counts only with this; see AudioSource.
    bool Is3D = false;
    float DopplerLevel = 0.0f;
    float Spread = 60.0f;
    float MinDistance = 10.0f;
    float MaxDistance = 100.0f;
};

struct SoundsDatabase {
    std::vector<SoundSettings> Sounds;
    /// Every database in this folder of content/ is added, so that each topic can have its own
    /// file.
    std::string folder;
};

/// Plays one entry of the database.
class ISoundController : public virtual Tracked {
public:
    virtual const std::string& SoundKey() const = 0;
    virtual void InitializeSettings(const SoundSettings& settings) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void SetPosition(Vec3 position) = 0;
};

class AbstractSoundController : public Component, public ISoundController {
public:
    void SetPosition(Vec3 position) override { Object().SetPosition(position); }
};

/// Plays on the sources of its object, and adds one when all are busy.
class SoundController final : public AbstractSoundController {
public:
    const std::string& SoundKey() const override { return _settings.Key; }
    void InitializeSettings(const SoundSettings& settings) override { _settings = settings; }
    void Play() override;
    void Stop() override;

private:
    Handle<AudioSource> FreeSource();

    SoundSettings _settings;
};

/// Stands in for a sound that is not to be played.
class EmptySound final : public ISoundController {
public:
    explicit EmptySound(std::string key = {}) : _key(std::move(key)) {}

    const std::string& SoundKey() const override { return _key; }
    void InitializeSettings(const SoundSettings&) override {}
    void Play() override {}
    void Stop() override {}
    void SetPosition(Vec3) override {}

private:
    std::string _key;
};

/// Ambience: plays random clips on the AudioSource of its object, never the same one twice running.
class SoundsRandomContainer final : public Component {
public:
    void PlayOnce();

    std::vector<AudioClip> RandomClips;
    bool isLooping = false;
    /// Real seconds between plays, and how much less and more they may be.
    float RandomTime = 1.0f;
    float minRandomTime = 0.0f;
    float maxRandomTime = 0.0f;
    /// The same for the delay before each play.
    float PreDelay = 0.0f;
    float minPreDelay = 0.0f;
    float maxPreDelay = 0.0f;
    float minVolume = 1.0f;
    float maxVolume = 1.0f;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;

private:
    void OnStart() override;
    Routine Loop();

    std::size_t _lastIndex = 0;
};

} // namespace korvath
