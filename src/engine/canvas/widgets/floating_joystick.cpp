/*
 * Follows one pointer from press to release and turns its place in the base into a knob position
 * and a direction. While _pointerId is set, other pointers are ignored. The handles base and knob
 * must be set before the first press or disable, since both paths use them.
 */
#include "engine/canvas/widgets/floating_joystick.h"

#include "engine/reflection/describe.h"

namespace korvath {

void FloatingJoystick::SetInitialPosition(Vec2 position) {
    _initialPosition = position;
    // During a hold the position is only stored, and Release moves the base there.
    if (!_pointerId) {
        base->SetAnchoredPosition(position);
    }
}

void FloatingJoystick::Release() {
    _pointerId.reset();
    _direction = Vec2(0.0f);
    knob->SetAnchoredPosition(Vec2(0.0f));
    if (_initialPosition) {
        base->SetAnchoredPosition(*_initialPosition);
    }
}

void FloatingJoystick::ShowLean(Vec2 lean) {
    knob->SetAnchoredPosition(ClampLength(lean, 1.0f) * base->LocalRect().width / 2.0f);
}

void FloatingJoystick::OnPointerDown(const UiPointer& pointer) {
    if (_pointerId) {
        return;
    }
    _pointerId = pointer.id;
    // Must be read before the base jumps to the finger, or Release would leave it there.
    _initialPosition = base->AnchoredPosition();
    if (!isStatic) {
        base->Object().SetPosition(Vec3(pointer.position, 0.0f));
    }
    OnDrag(pointer);
}

void FloatingJoystick::OnPointerUp(const UiPointer& pointer) {
    // An empty id equals no pointer, so a finger dropped by Release is ignored when it lifts.
    if (_pointerId == pointer.id) {
        Release();
    }
}

void FloatingJoystick::OnDrag(const UiPointer& pointer) {
    if (_pointerId != pointer.id) {
        return;
    }
    const Rect area = base->LocalRect();
    const float reach = area.width / 2.0f;
    // In the base's own space the distance and the reach share units at any canvas scale.
    const Vec2 local(base->Object().InverseTransformPoint(Vec3(pointer.position, 0.0f)));
    const Vec2 lean = ClampLength((local - area.Center()) / reach, 1.0f);
    knob->SetAnchoredPosition(lean * reach);
    // The knob moves even inside the dead zone. With a reach of 100 and a dead zone of 0.1, 5
    // units give no direction and 20 give 0.2; the length is not rescaled.
    _direction = Length(lean) > deadZone ? lean : Vec2(0.0f);
}

KORVATH_DESCRIBE(FloatingJoystick) {
    type.Field("base", &Self::base)
        .Field("knob", &Self::knob)
        .Field("deadZone", &Self::deadZone)
        .Field("isStatic", &Self::isStatic);
}

} // namespace korvath
