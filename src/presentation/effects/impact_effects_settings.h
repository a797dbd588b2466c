#pragma once

#include "services/haptics/haptic_effect_preset.h"
#include "units/contracts/feedback_settings.h"

namespace korvath {

struct HapticEffectSettings {
    Curve DamageAmplitudeCurve; ///< From a hit's damage to the strength of its vibration.
    /// For attacks that have no vibration of their own.
    korvath::HapticEffectPreset HapticEffectPreset;
};

/// How hits and kills feel, where the attack does not say.
struct ImpactEffectsSettings {
    korvath::HapticEffectSettings HapticEffectSettings;
    ZoomSettings hitZoomEffect;
    EulerShakeSettings hitShakeEffect;
    SlowMotionSettings enemyDeadSlowMotionSettings;
    bool slowMotionOnEachKill = false; ///< Otherwise only for the last enemy standing.
};

/// Camera effects and a vibration that a clip plays together.
struct GameEffectPreset {
    bool zoom = false;
    ZoomSettings zoomConfig;
    bool slowMotion = false;
    SlowMotionSettings SlowMotionConfig;
    bool shake = false;
    float shakeIntence = 0.0f;
    korvath::HapticEffectPreset HapticEffectPreset;
};

} // namespace korvath
