#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subscription.h"
#include "engine/property_animation/property_clip.h"
#include "engine/scene/component.h"

namespace korvath {

/// Plays one property clip at a time on its object. Each event of the clip fires once per pass,
/// however long the frames are. Deactivating the object stops it.
class PropertyAnimation : public Component {
public:
    AssetRef<PropertyClip> clip;               ///< The default clip.
    std::vector<AssetRef<PropertyClip>> clips; ///< Others, to be played by name.
    bool playOnEnable = false;
    bool realTime = false; ///< It runs while the game is paused.

    /// These start from the beginning and pose the object at once. With no such clip they do
    /// nothing.
    void Play() { Play(clip); }
    void Play(const AssetRef<PropertyClip>& chosen);
    void PlayNamed(std::string_view name);
    /// Leaves the object as it is.
    void Stop();
    /// Stops, and poses the object as at the start of the clip last played, or else the default.
    void Rewind();
    /// Poses the object by that same clip, at a time in seconds.
    void Sample(float time);
    /// Moves a playing clip on by hand. From then on it no longer moves by itself.
    void Advance(float seconds);

    bool IsPlaying() const { return _isPlaying; }

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void Step(float seconds);
    /// False when a handler stopped or replaced the clip.
    bool RaiseEventsUpTo(float time);

    AssetRef<PropertyClip> _current;
    float _time = 0.0f;
    float _eventsRaisedUpTo = -1.0f;
    int _run = 0; ///< Counts starts and stops.
    bool _isPlaying = false;
    Subscription _frameHook;
};

/// Chooses its clip by named flags, such as "Show". Setting a flag to a new value plays that
/// value's clip; one set while the object is inactive plays when it is next activated.
class PropertyAnimator final : public PropertyAnimation {
public:
    struct Parameter {
        std::string name;
        AssetRef<PropertyClip> whenTrue;
        AssetRef<PropertyClip> whenFalse;
        bool value = false;
    };
    std::vector<Parameter> parameters;

    /// An unknown name is ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

private:
    void OnEnable() override;
};

} // namespace korvath
