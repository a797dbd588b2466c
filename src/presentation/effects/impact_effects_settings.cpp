/*
 * Registers the fields of three plain settings structs with the reflection system, each under the
 * name given as a string. The structs hold data only and decide nothing themselves.
 */
#include "presentation/effects/impact_effects_settings.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(HapticEffectSettings) {
    type.Field("DamageAmplitudeCurve", &Self::DamageAmplitudeCurve)
        .Field("HapticEffectPreset", &Self::HapticEffectPreset);
}

KORVATH_DESCRIBE(ImpactEffectsSettings) {
    type.Field("HapticEffectSettings", &Self::HapticEffectSettings)
        .Field("hitZoomEffect", &Self::hitZoomEffect)
        .Field("hitShakeEffect", &Self::hitShakeEffect)
        .Field("enemyDeadSlowMotionSettings", &Self::enemyDeadSlowMotionSettings)
        .Field("slowMotionOnEachKill", &Self::slowMotionOnEachKill);
}

KORVATH_DESCRIBE(GameEffectPreset) {
    // The switches zoom, slowMotion and shake each stand beside the values they govern, while
    // HapticEffectPreset has no switch of its own.
    type.Field("zoom", &Self::zoom)
        .Field("zoomConfig", &Self::zoomConfig)
        .Field("slowMotion", &Self::slowMotion)
        .Field("SlowMotionConfig", &Self::SlowMotionConfig)
        .Field("shake", &Self::shake)
        .Field("shakeIntence", &Self::shakeIntence)
        .Field("HapticEffectPreset", &Self::HapticEffectPreset);
}

} // namespace korvath
