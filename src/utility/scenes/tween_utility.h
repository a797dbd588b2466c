#pragma once

#include "engine/tween/tween.h"

#include <initializer_list>

namespace korvath {

class SequenceFactory {
public:
    /// The tweens one after another, in real time, so that they play on in a pause.
    static TweenSequence Create(std::initializer_list<Tween> tweens);
};

class TweenUtility {
public:
    struct ScaleAnimationConfig {
        float delay = 0.0f; ///< Seconds between pulses.
        Vec3 scale{1.0f};
        float duration = 0.0f; ///< Seconds each way.
        Ease ease = Ease::OutQuad;
        int loop = Tween::Endless;
    };

    /// Pulses the object to the configured scale and back to `baseScale`.
    static TweenSequence StartLoopScaling(Handle<SceneObject> object,
                                          const ScaleAnimationConfig& config, Vec3 baseScale);
};

} // namespace korvath
