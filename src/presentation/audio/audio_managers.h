#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <string_view>

namespace korvath {

/// One of the player's two switches, for sounds and for music.
class IAudioManager : public virtual Tracked {
public:
    /// Kept in the preferences.
    virtual bool Enabled() const = 0;
    virtual void SetSwitchedOn(bool on) = 0;
    /// These two leave the switch as it is.
    virtual void Mute() = 0;
    virtual void UnMute() = 0;
};

/// Plays sounds by their keys in the sounds database. An unknown key plays nothing.
class ISoundsManager : public virtual Tracked {
public:
    /// From where the listener is.
    virtual void Play(std::string_view sfxName) = 0;
    virtual void Play(std::string_view sfxName, Vec3 position) = 0;
    virtual void StopAll() = 0;
};

class IMusicManager : public virtual Tracked {
public:
    /// From its beginning. Letter case does not count, and an unknown name changes nothing.
    virtual void Play(std::string_view theme) = 0;
    virtual void Stop() = 0;
    /// Moves there over some real seconds, replacing an earlier change.
    virtual void SetVolume(float targetVolume, float switchDuration) = 0;
    /// Fading from one theme to another is not supported: this throws std::logic_error.
    virtual void SetAudio(std::string_view theme, float switchDuration) = 0;
};

} // namespace korvath
