#pragma once

#include "engine/scene/component.h"

#include <string>

namespace korvath {

class Json;

/// Names a sound asset. Content writes it as the asset's id.
struct AudioClip {
    std::string id;

    static AudioClip FromJson(const Json& json);
    Json ToJson() const;

    /// Seconds. Loads the sound; a missing or corrupt one throws an AssetError that names it.
    float Length() const;
    explicit operator bool() const { return !id.empty(); }
    bool operator==(const AudioClip&) const = default;
};

/// Plays one clip at a time, in real time. Changes to its fields are heard from the next frame,
/// except that a new clip waits for the next Play. Disabling it stops it.
///
/// Whether it is playing follows the engine's clock, so the game runs the same with no device.
class AudioSource final : public Component {
public:
    /// From the beginning. Does nothing without a clip or while disabled; a bad clip is logged.
    void Play() { PlayDelayed(0.0f); }
    void PlayDelayed(float realSeconds);
    void Stop();
    /// True also during the delay.
    bool IsPlaying() const { return _playing; }

    AudioClip clip;
    std::string mixerGroup;
    float volume = 1.0f;
    float pitch = 1.0f; ///< Also the speed.
    bool loop = false;
    bool mute = false;
    bool playOnEnable = false;

    /// 0 is heard the same everywhere; 1 comes from the object's place. Only for mono clips.
    float spatialBlend = 0.0f;
    float minDistance =
        5.0f; ///< Metres within which it is at full volume; it halves at twice that.
    float maxDistance = 80.0f; ///< Metres beyond which it gets no quieter.
    float dopplerLevel = 0.0f;
    float spread = 0.0f; ///< Degrees. At 180 and more it comes from all sides.

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    friend class Audio;
    bool _playing = false;
};

/// The ears. The one enabled last counts; with none, they are at the world's origin.
class AudioListener final : public Component {
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace korvath
