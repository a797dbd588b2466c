/*
 * Flashes an image by running its colour along a curve between two colours. OnEnable puts the
 * image in its resting state, Blink decides whether a request starts a flash, and Flash is the
 * routine that plays it, tracked in `_blinkRoutine`.
 */
#include "ui/views/battle/blink_screen_effect.h"

#include "engine/canvas/graphics/image.h"
#include "engine/reflection/describe.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

void BlinkScreenEffect::OnEnable() {
    Show(0.0f);
    blinkBG->SetEnabled(imageAlwaysActive);
    if (loop) {
        Blink();
    }
}

void BlinkScreenEffect::Blink() {
    // Without `stopActiveAction`, a request during a running flash is dropped. With it, the old
    // flash is stopped first, so that two never write the colour together.
    if (IsActiveAndEnabled() && (stopActiveAction || !_blinkRoutine.IsRunning())) {
        _blinkRoutine.Stop();
        _blinkRoutine = StartRoutine(Flash());
    }
}

Routine BlinkScreenEffect::Flash() {
    blinkBG->SetEnabled(true);
    // Repeating needs both flags; with `loop` alone, enabling the object plays a single flash.
    do {
        co_await CoroutineExtention::StartLerp(duration,
                                               [this](float progress) { Show(progress); });
    } while (loop && stopActiveAction);
    blinkBG->SetEnabled(imageAlwaysActive);
}

void BlinkScreenEffect::Show(float progress) const {
    blinkBG->color = Lerp(hideColor, showColor, curve.Evaluate(progress));
}

KORVATH_DESCRIBE(BlinkScreenEffect) {
    type.Field("blinkBG", &Self::blinkBG)
        .Field("showColor", &Self::showColor)
        .Field("hideColor", &Self::hideColor)
        .Field("curve", &Self::curve)
        .Field("duration", &Self::duration)
        .Field("stopActiveAction", &Self::stopActiveAction)
        .Field("imageAlwaysActive", &Self::imageAlwaysActive)
        .Field("loop", &Self::loop);
}

} // namespace korvath
