#pragma once

#include "services/haptics/haptic_effect_preset.h"
#include "units/contracts/feedback_settings.h"

namespace korvath {

struct HapticEffectSettings {
    Curve DamageAmplitudeCurve;                     ///< The strength of the vibration, by damage.
    korvath::HapticEffectPreset HapticEffectPreset; ///< For attacks that have none of their own.
};

/// How it feels when the hero lands a hit.
struct ImpactEffectsSettings {
    korvath::HapticEffectSettings HapticEffectSettings;
    ZoomSettings hitZoomEffect;
    EulerShakeSettings hitShakeEffect;
    SlowMotionSettings enemyDeadSlowMotionSettings;
    bool slowMotionOnEachKill = false; ///< Otherwise only for the last enemy.
};

} // namespace korvath
