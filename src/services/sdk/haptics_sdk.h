#pragma once

#include "engine/core/event.h"
#include "services/haptics/haptic_effect_preset.h"

#include <optional>

namespace korvath {

/// Plays vibration patterns on the machine's motor: `Engine::Get<HapticsSdk>()`. A new pattern
/// replaces the one that is playing.
class HapticsSdk {
public:
    HapticsSdk();

    void PlayPreset(HapticPresetType preset);
    /// Plays `fallback` when the clip has no length.
    void PlayClip(HapticClip clip, HapticPresetType fallback);
    void PlayEmphasis(float amplitude);
    void PlayConstant(float amplitude, float seconds);
    void Stop();
    /// Gives the motor up, as to an advertisement: nothing plays until Reinitialize.
    void Release() { _isReleased = true; }
    void Reinitialize() { _isReleased = false; }

    float outputLevel = 1.0f; ///< Scales everything that is played.

    /// Scales the pattern that is playing; the next one starts at 1 again.
    void SetClipLevel(float level) { _level = level; }
    /// From -1 to 1. A motor has no pitch of its own, so a higher one runs the pattern faster.
    void SetClipFrequencyShift(float shift) { _frequencyShift = shift; }

    /// Makes the pattern that is playing go on from that second, until it is stopped.
    void SetLoopStart(std::optional<float> seconds) { _loopStart = seconds; }

    /// Raised with the strength whenever the motor is told to change.
    const Event<float>& OnOutput() const { return _onOutput; }

private:
    void Start(HapticClip clip);
    void Advance();
    void Output(float strength, float seconds);

    HapticClip _clip;
    float _position = 0.0f;
    std::optional<float> _loopStart;
    float _level = 1.0f;
    float _frequencyShift = 0.0f;
    bool _isReleased = false;
    float _strength = 0.0f;
    Event<float> _onOutput;
    Subscription _frames;
};

} // namespace korvath
