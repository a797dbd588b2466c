#pragma once

#include <vector>

namespace korvath {

enum class HapticPresetType {
    None,
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

/// A vibration written out by hand.
struct HapticClip {
    float duration = 0.0f;         ///< Seconds.
    std::vector<float> amplitudes; ///< 0 to 1, spread evenly over the duration.
};

/// The vibration that goes with an effect. Only the Android preset is played.
struct HapticEffectPreset {
    struct HapticEffectPlatformPreset {
        bool IsEnabled = false;
        korvath::HapticClip HapticClip; ///< Preferred when it has amplitudes.
        HapticPresetType HapticPreset = HapticPresetType::None;
    };

    bool IsEnabled = false;
    HapticEffectPlatformPreset AndroidPreset;
    HapticEffectPlatformPreset IosPreset;
};

} // namespace korvath
