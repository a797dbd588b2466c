/*
 * Answers camera lookups with empty handles and ignores requests to switch or aim, so callers must
 * test a handle before using it.
 */
#pragma once

#include "presentation/cameras/camera_manager.h"

namespace korvath {

/// Has no cameras. For enemies, whose movement must leave the view alone.
class MockCameraManager final : public ICameraManager {
public:
    Handle<IThirdPersonCamera> PlayerCamera() const override { return {}; }
    Handle<ILobbyCamera> LobbyCamera() const override { return {}; }
    Handle<IThirdPersonCamera> GetCamera(CameraType) const override { return {}; }
    void SetCamera(CameraType, bool) override {}
    bool IsControlledByJoystick() const override { return _isControlledByJoystick; }
    void SetIsControlledByJoystick(bool controlled) override {
        // The one piece of state kept here: a caller reads back what was last written, though no
        // camera is affected.
        _isControlledByJoystick = controlled;
    }
    void SetLobbyTarget(Handle<SceneObject>) override {}
    void SetTarget(Handle<IUnit>) override {}

private:
    bool _isControlledByJoystick = false;
};

} // namespace korvath
