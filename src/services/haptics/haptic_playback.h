#pragma once

#include "engine/scene/component.h"
#include "services/haptics/haptic_effect_preset.h"

#include <span>

namespace korvath {

enum class VibrateType {
    Default = 1,
    Peek = 2,
    Pop = 4,
    Cancelled = 8,
    TryAgain = 16,
    Failed = 32
};

/// Touch feedback. Nothing plays while the player has vibration turned off.
class HapticPlayback {
public:
    /// What the debug panel can change about every effect.
    struct DebugSwitches {
        bool PlayEmphasis = false; ///< Wins over PlayConstant.
        bool PlayConstant = false;
        float FrequencyShift = 0.0f;
        float ConstantDuration = 0.0f; ///< Seconds.
    };

    /// The player's setting, kept between runs. On at first.
    static bool Enabled();
    static void SetEnabled(bool enabled);
    static DebugSwitches& Switches();

    static void Play(VibrateType type);
    /// An `amplitude` of 1 is full strength.
    static void Play(const HapticEffectPreset& preset, float amplitude = 1.0f);
};

/// Timed vibrations at full strength, whatever the player's setting.
class AndroidVibrator {
public:
    static void Play(VibrateType type);
    static void Vibrate(int milliseconds = 250);
    /// Alternating pauses and pulses in milliseconds. Unless `repeat` is negative, it goes on from
    /// that index until it is cancelled.
    static void Vibrate(std::span<const int> pattern, int repeat);
    static void Cancel();
};

/// Wire a button to `Play` to make it felt.
class VibrateButton final : public Component {
public:
    void Play() { HapticPlayback::Play(VibrateType::Pop); }
};

} // namespace korvath
