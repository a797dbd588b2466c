#pragma once

#include "engine/core/curve.h"
#include "utility/pools/effect_pool.h"

namespace korvath {

/// How a strand looks and moves while it grows, or while it falls.
struct MathWebData {
    /// Played where the strand lands.
    EffectSelector attachConeEffect;
    /// Game seconds to grow, at the near and far ends of `spawnRange`. For a falling strand, the
    /// range from which its time is drawn.
    Vec2 spawnDuration;
    Vec2 spawnRange;        ///< Metres.
    float thickness = 1.0f; ///< The line's width multiplier.
    float gravity = 0.0f;   ///< Metres a second at which a loose end falls.
    int pointsDensity = 0;  ///< Points a metre.

    Vec2 waveAmplitude;         ///< Metres; each strand draws its own.
    float waveFrequency = 0.0f; ///< Metres in half a wave.
    /// Multiplies the amplitude over the growth or the fall, from 0 to 1.
    Curve spawnFadeFactor;
    /// These three run along the strand, from 0 at the hand to 1 at its end.
    Curve verticalAmplitudeFadeFactor;
    Curve horizontalAmplitudeFadeFactor;
    Curve waveFrequencyFadeFactor = Curve::Constant(1.0f);
};

/// The same as an asset.
struct MathWebBehaviourPreset : MathWebData {
    /// Copies all but the thickness and the effect.
    void CloneFrom(const MathWebData& referenceData);
};

} // namespace korvath
