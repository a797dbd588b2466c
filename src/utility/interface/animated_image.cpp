/*
 * Animates the scale of an image when its object is pressed and released. Pointer events lead to
 * StartTouchDown or StartTouchUp, which stop the opposite routine and start their own through
 * ScaleTo, with curves and durations from the one UiSettings.
 */
#include "utility/interface/animated_image.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/widgets/button.h"
#include "engine/reflection/describe.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

void UiSettings::AddScaleComponent(SceneObject& target) {
    // An object that already has the component is skipped, so repeated calls add nothing twice.
    if (target.Get<Button>() && target.Get<Image>() && !target.Get<AnimatedImage>()) {
        target.Add<AnimatedImage>(target.Get<Image>());
    }
    for (const Handle<SceneObject>& child : target.Children()) {
        AddScaleComponent(*child);
    }
}

void AnimatedImage::OnCreate() {
    // The target must be set by now; AddScaleComponent passes it to the constructor.
    _startScale = target->Object().LocalScale();
}

void AnimatedImage::StartTouchDown() {
    _touchUp.Stop();
    if (!_touchDown.IsRunning()) {
        const UiSettings& settings = *UiSettings::Instance();
        _touchDown = ScaleTo(_startScale + settings.scaleDlt, settings.touchImageLerp,
                             settings.touchAnimationDuration);
    }
}

void AnimatedImage::StartTouchUp() {
    _touchDown.Stop();
    // Release and exit may both follow one press; the second must not restart the animation.
    if (!_touchUp.IsRunning()) {
        const UiSettings& settings = *UiSettings::Instance();
        _touchUp =
            ScaleTo(_startScale, settings.touchUpImageLerp, settings.touchUpAnimationDuration);
    }
}

RoutineHandle AnimatedImage::ScaleTo(Vec3 end, const Curve& curve, float duration) const {
    const Handle<SceneObject> object = target->Object();
    // Starting from the present scale avoids a jump: a press cut short at 1.1 shrinks from 1.1.
    // The curve is copied, and the handle is tested because the object may be destroyed meanwhile.
    const auto step = [=, start = object->LocalScale()](float progress) {
        if (object) {
            object->SetLocalScale(Lerp(start, end, curve.Evaluate(progress)));
        }
    };
    return CoroutineExtention::StartLerp(*UiSettings::Instance(), duration, step);
}

KORVATH_DESCRIBE(UiSettings) {
    type.Field("touchImageLerp", &Self::touchImageLerp)
        .Field("touchUpImageLerp", &Self::touchUpImageLerp)
        .Field("scaleDlt", &Self::scaleDlt)
        .Field("touchAnimationDuration", &Self::touchAnimationDuration)
        .Field("touchUpAnimationDuration", &Self::touchUpAnimationDuration)
        .Method("AddScaleEffectOnButtons", &Self::AddScaleEffectOnButtons);
}

KORVATH_DESCRIBE(AnimatedImage) {
    type.Field("target", &Self::target);
}

} // namespace korvath
