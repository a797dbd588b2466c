/*
 * Pointer handlers record whether a control is hovered over or pressed, and Affect turns that into
 * tint, greyness and scale each time it is given a paint. The fade after a release is worked out
 * from the time of release, so nothing has to be updated per frame. Button and Toggle check
 * CanInteract on a click and notify CanvasSystem before their own listeners.
 */
#include "engine/canvas/widgets/button.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

constexpr float ReleaseSeconds = 0.12f;
constexpr float HoverScale = 1.025f;
constexpr Color PressedTint{0.8f, 0.8f, 0.84f};
constexpr Color DisabledTint{0.6f, 0.62f, 0.68f};

} // namespace

// Walks from the control's own object to the root; one group that is switched off is enough to
// block it.
bool Control::CanInteract() const {
    for (Handle<SceneObject> object = Object(); object; object = object->Parent()) {
        if (const Handle<CanvasGroup> group = object->Get<CanvasGroup>();
            group && !group->interactable) {
            return false;
        }
    }
    return interactable && IsActiveAndEnabled();
}

void Control::Affect(CanvasPaint& paint) const {
    // Looks at the control's own flag alone, so a blocking group does not dim it here.
    if (!interactable) {
        if (dimsWhenDisabled) {
            paint.tint = paint.tint * DisabledTint;
            paint.grayscale = std::max(paint.grayscale, 0.85f);
        }
        return;
    }
    const float sinceRelease = float(Time::RealNow() - _releasedAt);
    // Depth is 1 while pressed and falls to 0 over ReleaseSeconds. 0.03 s after release it is
    // 0.75, which with a pressedScale of 0.95 and no hover gives a scale of 0.9625.
    const float depth = _isPressed ? 1.0f : Clamp01(1.0f - sinceRelease / ReleaseSeconds);
    // A pressedScale of 1 turns off the growth on hover as well.
    const float restScale = _isHovered && pressedScale != 1.0f ? HoverScale : 1.0f;
    if (depth > 0.0f || restScale != 1.0f) {
        paint.tint = paint.tint * Lerp(Color::White(), PressedTint, depth);
        paint.Displace(RectTransform::WorldRectOf(Object()).Center(),
                       Lerp(restScale, pressedScale, depth));
    }
}

void Control::OnPointerDown(const UiPointer& /*pointer*/) {
    SetPressed(CanInteract());
}

void Control::OnDisable() {
    // Set directly, not through SetPressed, so no release fade is started.
    _isPressed = false;
    _isHovered = false;
}

void Control::SetPressed(bool pressed) {
    // Up and exit may both report the same release; only the first one starts the fade.
    if (_isPressed && !pressed) {
        _releasedAt = Time::RealNow();
    }
    _isPressed = pressed;
}

void Button::Click() {
    if (CanInteract()) {
        Engine::Get<CanvasSystem>().ControlClicked.Invoke(Object());
        Clicked.Invoke();
    }
}

void Toggle::OnCreate() {
    if (checkmark) {
        checkmark->SetActive(_isOn);
    }
}

void Toggle::SetOn(bool on) {
    if (checkmark) {
        checkmark->SetActive(on);
    }
    // The new value is stored before listeners run, so they read it from IsOn. Setting the same
    // value again raises no event.
    if (std::exchange(_isOn, on) != on) {
        Changed.Invoke(on);
    }
}

void Toggle::OnPointerClick(const UiPointer& /*pointer*/) {
    if (CanInteract()) {
        Engine::Get<CanvasSystem>().ControlClicked.Invoke(Object());
        SetOn(!_isOn);
    }
}

KORVATH_DESCRIBE(Control) {
    type.Field("interactable", &Self::interactable)
        .Field("dimsWhenDisabled", &Self::dimsWhenDisabled)
        .Field("pressedScale", &Self::pressedScale);
}

KORVATH_DESCRIBE(Button) {
    type.Method("Click", &Self::Click);
}

KORVATH_DESCRIBE(Toggle) {
    type.Field("checkmark", &Self::checkmark).Property("isOn", &Self::IsOn, &Self::SetOn);
}

KORVATH_DESCRIBE(EventTrigger) {}

} // namespace korvath
