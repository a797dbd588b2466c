/*
 * Builds tween sequences on unscaled time, and from them a repeating scale pulse.
 */
#include "utility/scenes/tween_utility.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE_AS(TweenUtility::ScaleAnimationConfig, "ScaleAnimationConfig") {
    type.Field("delay", &Self::delay)
        .Field("scale", &Self::scale)
        .Field("duration", &Self::duration)
        .Field("ease", &Self::ease)
        .Field("loop", &Self::loop);
}

TweenSequence SequenceFactory::Create(std::initializer_list<Tween> tweens) {
    const TweenSequence sequence = TweenSequence::Create();
    sequence.SetUnscaledTime();
    for (const Tween& tween : tweens) {
        sequence.Append(tween);
    }
    return sequence;
}

TweenSequence TweenUtility::StartLoopScaling(Handle<SceneObject> object,
                                             const ScaleAnimationConfig& config, Vec3 baseScale) {
    // Both tweens take the full duration and the same ease, and the second returns to the scale
    // the caller passed, not to one read from the object.
    const TweenSequence sequence = SequenceFactory::Create({
        Tween::ScaleTo(object, config.scale, config.duration).SetEase(config.ease),
        Tween::ScaleTo(object, baseScale, config.duration).SetEase(config.ease),
    });
    // The pause comes last in each loop: with duration 0.5 and delay 1, a loop takes 0.5 + 0.5 + 1
    // = 2 seconds.
    sequence.AppendInterval(config.delay).SetLoops(config.loop);
    return sequence;
}

} // namespace korvath
