/*
 * Runs a scaling animation as a routine that moves a clock between 0 and the duration and hands
 * its fraction to Scale. `_scaling` holds the one running routine: starting checks it, disabling
 * stops it, and the routine clears it before telling listeners that it has ended.
 */
#include "utility/interface/ui_scalable_object.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "utility/math/curve_data.h"

namespace korvath {

void UIScalableObject::OnEnable() {
    if (playOnAwake) {
        StartScaling();
    }
}

void UIScalableObject::StartScaling() {
    if (!_scaling.IsRunning()) {
        _scaling = StartRoutine(ScaleLoop(animationLength));
    }
}

void UIScalableObject::StartScaling(float duration) {
    // A running routine keeps the duration it was started with, so the new length counts from the
    // next start.
    animationLength = duration;
    StartScaling();
}

void UIScalableObject::Scale(float dlt) {
    Vec3 scale = Lerp(startScale, finalScale, dlt);
    if (type == MoveType::Curve) {
        // The curve is added on top of the blend: a blend of 1.5, a curve value of 0.2 and a seed
        // of 0.5 give 1.6. `curve` must be set for this type.
        scale += curveSeed * curve->GetDltValue(dlt);
    }
    if (objectsForScale.empty()) {
        Object().SetLocalScale(scale);
    }
    for (const Handle<SceneObject>& object : objectsForScale) {
        object->SetLocalScale(scale);
    }
}

Routine UIScalableObject::ScaleLoop(float loopDuration) {
    float time = 0.0f;
    bool forward = true;
    while (true) {
        Scale(InverseLerp(0.0f, loopDuration, time));
        co_await NextFrame();
        // Clamping lands the clock exactly on the limit, which makes the exact comparison below
        // dependable.
        time = Clamp(time + (forward ? Time::Delta() : -Time::Delta()), 0.0f, loopDuration);
        if (time != (forward ? loopDuration : 0.0f)) {
            continue;
        }
        // `loop` is read at each limit, so clearing it during a run ends the animation at the next
        // one.
        if (!loop) {
            break;
        }
        if (loopType == LoopType::Repeat) {
            time = 0.0f;
        } else {
            // The clock stays at the limit and runs back from there; with a length of 1 it goes 0
            // to 1, then 1 to 0.
            forward = !forward;
        }
    }
    // Whoever hears of the end may start it again.
    _scaling = {};
    stopEvent.Invoke();
    finishAction.Invoke();
}

KORVATH_ENUM(UIScalableObject::LoopType, PingPong, Repeat);
KORVATH_ENUM(UIScalableObject::MoveType, Linear, Curve);

// StartScaling is overloaded, so a lambda picks the form without arguments.
KORVATH_DESCRIBE(UIScalableObject) {
    type.Field("objectsForScale", &Self::objectsForScale)
        .Field("playOnAwake", &Self::playOnAwake)
        .Field("loop", &Self::loop)
        .Field("loopType", &Self::loopType)
        .Field("startScale", &Self::startScale)
        .Field("finalScale", &Self::finalScale)
        .Field("animationLength", &Self::animationLength)
        .Field("type", &Self::type)
        .Field("curve", &Self::curve)
        .Field("curveSeed", &Self::curveSeed)
        .Field("stopEvent", &Self::stopEvent)
        .Method("StartScaling", [](Self& self) { self.StartScaling(); });
}

} // namespace korvath
