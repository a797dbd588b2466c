/*
 * Walks a unit sideways, one frame at a time, until its x lies within the widened view of the
 * follow camera.
 */
#include "presentation/cameras/camera_follow.h"
#include "skills/states/basic_states.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_utils.h"
#include "utility/math/math_utilities.h"

namespace korvath {

void MoveToCameraState::Enter(Handle<CameraFollow> followCamera, MoveToCameraSettings settings) {
    _followCamera = followCamera;
    _moveToCameraSettings = settings;
}

Routine MoveToCameraState::Play() {
    while (true) {
        const Rect area = _followCamera->AreaBounds();
        // Read every frame, as the camera may move. An area from 0 to 10 with a ViewOffset of 1
        // gives a band from -1 to 11.
        const Vec2 band{area.Min().x - _moveToCameraSettings.ViewOffset,
                        area.Max().x + _moveToCameraSettings.ViewOffset};
        const float x = _unit.Position().x;
        if (Vector2Utility::IsBetween(band, x)) {
            co_return;
        }
        // Outside the band, the left edge alone tells the direction: x = 13 gives -1, x = -5 gives
        // +1.
        _unit.Movement().Move({Sign(band.x - x), 0.0f}, _moveToCameraSettings.Run);
        co_await NextFrame();
    }
}

void MoveToCameraState::Exit() {
    // Leaving normally also restores the layer; an interruption only stops the walk.
    Interrupt();
    UnitUtils::RestoreLayer(_unit);
}

void MoveToCameraState::Interrupt() {
    _unit.Movement().StopMove();
}

} // namespace korvath
