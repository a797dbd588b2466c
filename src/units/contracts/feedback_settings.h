#pragma once

#include "engine/core/curve.h"

#include <string>

// Plain records with which attacks and skills ask for an animation, a sound or a camera effect.
// Every curve runs over the effect's normalised time, 0 to 1.

namespace korvath {

/// An animator trigger and the index of the clip that it should play.
struct AnimatorTriggerInfo {
    std::string parameterName;
    int parameterValue = 0;

    std::string ToString() const;
};

struct AnimatedCurveData {
    Curve curve;
    float valueScaler = 0.0f;
};

/// Names an entry of the sounds database.
struct SoundKey {
    std::string Key;
};

struct EulerShakeSettings {
    float duration = 0.0f; ///< Game seconds.
    float scale = 0.0f;
    Curve rotateCurve;
};

struct SlowMotionSettings {
    float duration = 0.0f; ///< Real seconds.
    Curve scaleCurve;      ///< The time scale.
};

struct ZoomSettings {
    float duration = 0.0f; ///< Real seconds.
    float zoom = 0.0f;     ///< The depth offset where the curve is 1.
    bool playerInFocus = false;
    Curve zoomCurve;
};

} // namespace korvath
