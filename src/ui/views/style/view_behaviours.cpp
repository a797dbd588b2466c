/*
 * Small helpers that animate or size interface objects: a routine that steps a clip by real time,
 * a width limit checked on each update, a guarded animator flag and a looping pulse.
 */
#include "ui/views/style/view_behaviours.h"

#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/time.h"
#include "engine/property_animation/property_animation.h"
#include "engine/reflection/describe.h"

namespace korvath {

Routine AnimationExtensions::PlayUnscaled(Handle<PropertyAnimation> animation,
                                          std::function<void()> onComplete) {
    animation->Play();
    // The handle is tested again after every wait, because the animation may be destroyed in
    // between. The loop then ends as if the clip had finished, and onComplete still runs.
    while (animation && animation->IsPlaying()) {
        animation->Advance(Time::RealDelta());
        co_await NextFrame();
    }
    if (onComplete) {
        onComplete();
    }
}

void ContentSizeFitterMaxWidth::OnUpdate() {
    // With a maxWidth of 300, content of 280 is left to the fitter, while content of 350 takes the
    // width away from it and fixes it at 300. Measuring the content rather than the current width
    // lets the fitter take over again once the content shrinks.
    const bool fits = PreferredContentSize(Object(), HorizontalAxis) <= maxWidth;
    Object().Get<ContentSizeFitter>()->SetFitsWidth(fits);
    if (!fits) {
        Object().Get<RectTransform>()->DriveSize(HorizontalAxis, maxWidth);
    }
}

void AnimatorHelper::SetBool(bool value) const {
    if (animator && animator->Object().IsActiveInHierarchy()) {
        animator->SetBool(param, value);
    }
}

void PulseView::OnEnable() {
    // Disabling kills the sequence wherever it stands, so each start sets the base scale anew.
    Object().SetLocalScale(baseScale);
    _sequence = TweenUtility::StartLoopScaling(Object(), scaleAnimationConfig, baseScale);
}

KORVATH_DESCRIBE(PulseView) {
    type.Field("scaleAnimationConfig", &Self::scaleAnimationConfig)
        .Field("baseScale", &Self::baseScale);
}

KORVATH_DESCRIBE(ContentSizeFitterMaxWidth) {
    type.Field("maxWidth", &Self::maxWidth);
}

KORVATH_DESCRIBE(AnimatorHelper) {
    type.Field("animator", &Self::animator)
        .Field("param", &Self::param)
        .Method("SetBool", &Self::SetBool);
}

} // namespace korvath
