#include "presentation/input/rotation_joystick.h"

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/reflection/describe.h"

namespace korvath {

void RotationJoystick::OnPointerDown(const UiPointer& pointer) {
    if (!_pointerId) {
        _pointerId = pointer.id;
    }
}

void RotationJoystick::OnDrag(const UiPointer& pointer) {
    if (_pointerId == pointer.id) {
        const Vec2 sensitivity(sensitivityX, inverseY ? -sensitivityY : sensitivityY);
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
}

KORVATH_DESCRIBE(RotationJoystick) {
    type.Field("sensitivityX", &Self::sensitivityX)
        .Field("sensitivityY", &Self::sensitivityY)
        .Field("inverseY", &Self::inverseY);
}

} // namespace korvath
