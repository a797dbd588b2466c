/*
 * Gathers the drag of one pointer into an offset that others read and clear. The pointer that went
 * down first owns the pad until it goes up or the component is disabled; both end in Release,
 * which drops any offset not yet read.
 */
#include "presentation/input/rotation_joystick.h"

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/reflection/describe.h"

namespace korvath {

void RotationJoystick::OnPointerDown(const UiPointer& pointer) {
    if (_pointerId) {
        return;
    }
    _pointerId = pointer.id;
    Screen& screen = Engine::Get<Screen>();
    if (pointer.id == MousePointerId && !screen.isTouch) {
        _lockedPointer = true;
        screen.pointerLocked = true;
        screen.pointerVisible = false;
    }
}

void RotationJoystick::OnDrag(const UiPointer& pointer) {
    if (_pointerId == pointer.id) {
        const Vec2 sensitivity(sensitivityX, inverseY ? -sensitivityY : sensitivityY);
        // Both axes are divided by the width, so equal drags count equally before sensitivity. On
        // a screen 1920 wide, 192 pixels give 0.1, hence 10 across and 3 vertically with the
        // defaults.
        _offsetValue += pointer.delta / Engine::Get<Screen>().Size().x * sensitivity;
    }
}

void RotationJoystick::OnPointerUp(const UiPointer& pointer) {
    if (_pointerId == pointer.id) {
        Release();
    }
}

void RotationJoystick::Release() {
    _pointerId.reset();
    _offsetValue = Vec2(0.0f);
    // The pointer is freed only if this pad locked it, so disabling an idle pad leaves the
    // screen's pointer settings alone.
    if (std::exchange(_lockedPointer, false)) {
        Screen& screen = Engine::Get<Screen>();
        screen.pointerLocked = false;
        screen.pointerVisible = true;
    }
}

KORVATH_DESCRIBE(RotationJoystick) {
    type.Field("sensitivityX", &Self::sensitivityX)
        .Field("sensitivityY", &Self::sensitivityY)
        .Field("inverseY", &Self::inverseY);
}

} // namespace korvath
