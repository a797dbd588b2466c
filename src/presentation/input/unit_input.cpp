/*
 * Turns each direction signal into a world direction relative to the player's camera and remembers
 * it for Direction to return. It listens only while enabled, and needs Construct to have supplied
 * the bus before that.
 */
#include "presentation/input/unit_input.h"

#include "engine/injection/signal_bus.h"
#include "engine/reflection/describe.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/input/input_signals.h"
#include "units/unit_state/unit_state.h"
#include "utility/math/camera_utility.h"

namespace korvath {

KORVATH_DESCRIBE(PlayerInput) {
    type.Inject(&Self::Construct);
}

KORVATH_DESCRIBE(EnemyInput) {}

void PlayerInput::Construct(SignalBus& signals, ICameraManager& cameraManager) {
    _signals = signals;
    _cameraManager = cameraManager;
}

Vec3 PlayerInput::Direction() const {
    return IsZero(_lastInput) ? Unit().Transform().Forward() : _lastInput;
}

void PlayerInput::OnEnable() {
    _directions = _signals->Subscribe<DirectionInputSignal>(
        [this](const DirectionInputSignal& signal) { Follow(signal); });
}

void PlayerInput::Follow(const DirectionInputSignal& signal) {
    const Handle<IThirdPersonCamera> camera = _cameraManager->PlayerCamera();
    // Without a camera, or while the unit is inactive or its input disabled, the signal is skipped
    // and the last direction stays as it was.
    if (camera && Unit().IsActive() && !Unit().State().DisableInput) {
        const Vec2 onGround =
            CameraUtility::ConvertToCameraDirection(signal.Direction, camera->Forward());
        // The flat result's y becomes the world's z: (0.6, 0.8) is kept as (0.6, 0, 0.8).
        _lastInput = {onGround.x, 0.0f, onGround.y};
    }
}

} // namespace korvath
