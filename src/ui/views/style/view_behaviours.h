#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "utility/scenes/tween_utility.h"

namespace korvath {

class PropertyAnimation;
class PropertyAnimator;

class AnimationExtensions {
public:
    /// Plays the default clip on real time, and calls back a frame after its end; for a looping
    /// clip, never. Run it on the caller's own object.
    static Routine PlayUnscaled(Handle<PropertyAnimation> animation,
                                std::function<void()> onComplete = {});
};

/// Lets an object size itself to its content only up to a width. It needs a `ContentSizeFitter`.
class ContentSizeFitterMaxWidth final : public Component {
public:
    float maxWidth = 0.0f;

private:
    void OnUpdate() override;
};

/// Sets one flag of an animator, for scene events to call.
class AnimatorHelper final : public Component {
public:
    Handle<PropertyAnimator> animator;
    std::string param;

    /// Does nothing while the animator's object is inactive.
    void SetBool(bool value) const;
};

/// Makes its object swell and shrink, on real time, for as long as it is enabled.
class PulseView final : public Component {
public:
    TweenUtility::ScaleAnimationConfig scaleAnimationConfig;
    Vec3 baseScale{1.0f};

private:
    void OnEnable() override;
    void OnDisable() override { _sequence.Kill(); }

    TweenSequence _sequence;
};

} // namespace korvath
