/*
 * Passes the events of one pointer on to either the floating stick or the camera pad. The choice
 * is made when the pointer goes down and kept until it goes up, so down, drag and up reach the
 * same receiver.
 */
#include "presentation/input/stick_area.h"

#include "engine/canvas/widgets/floating_joystick.h"
#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/reflection/describe.h"
#include "presentation/input/rotation_joystick.h"

namespace korvath {

IPressHandler* StickArea::Taker(int pointerId) const {
    if (_pointerId != pointerId) {
        return nullptr;
    }
    if (_turnsTheCamera) {
        return cameraPad.Get();
    }
    return stick.Get();
}

void StickArea::OnPointerDown(const UiPointer& pointer) {
    // Further pointers are ignored while one is down, and their drags and releases fail the id
    // checks too.
    if (_pointerId) {
        return;
    }
    _pointerId = pointer.id;
    _turnsTheCamera = pointer.id == MousePointerId && !Engine::Get<Screen>().isTouch;
    if (IPressHandler* taker = Taker(pointer.id)) {
        taker->OnPointerDown(pointer);
    }
}

void StickArea::OnDrag(const UiPointer& pointer) {
    if (_pointerId != pointer.id) {
        return;
    }
    if (_turnsTheCamera) {
        if (cameraPad) {
            cameraPad->OnDrag(pointer);
        }
    } else if (stick) {
        stick->OnDrag(pointer);
    }
}

void StickArea::OnPointerUp(const UiPointer& pointer) {
    // The receiver is looked up before the id is cleared: afterwards Taker would return null, and
    // the stick or pad would not hear of the release.
    if (IPressHandler* taker = Taker(pointer.id)) {
        taker->OnPointerUp(pointer);
    }
    if (_pointerId == pointer.id) {
        _pointerId.reset();
    }
}

KORVATH_DESCRIBE(StickArea) {
    type.Field("stick", &Self::stick).Field("cameraPad", &Self::cameraPad);
}

} // namespace korvath
