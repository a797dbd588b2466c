#pragma once

#include "engine/camera/camera_stages.h"
#include "engine/scene/component.h"
#include "presentation/cameras/camera_manager.h"

namespace korvath {

class LobbyCamera;

struct ThirdPersonCameraContainer {
    korvath::CameraType CameraType = korvath::CameraType::Game;
    bool detachFromParent = false;
    Handle<IThirdPersonCamera> Camera;
};

/// The game's camera manager. It survives scene loads, and must have a Game camera.
class CameraManager final : public Component, public ICameraManager {
public:
    void Construct(const IThirdPersonCameraConfig& thirdPersonConfig) {
        _thirdPersonConfig = &thirdPersonConfig;
    }

    Handle<IThirdPersonCamera> PlayerCamera() const override;
    Handle<ILobbyCamera> LobbyCamera() const override;
    Handle<IThirdPersonCamera> GetCamera(CameraType type) const override;
    void SetCamera(CameraType nextCameraType, bool isInit = false) override;
    bool IsControlledByJoystick() const override { return _isControlledByJoystick; }
    void SetIsControlledByJoystick(bool controlled) override {
        _isControlledByJoystick = controlled;
    }
    void SetLobbyTarget(Handle<SceneObject> lobbyLook) override;
    void SetTarget(Handle<IUnit> unit) override;

    CameraType CurrentCamera() const { return _currentCamera; }
    Handle<SceneObject> CurrentCameraTransform() const {
        return GetCameraTransform(_currentCamera);
    }
    /// Empty for a type that has no camera.
    Handle<SceneObject> GetCameraTransform(CameraType type) const;
    /// Copies the pose once.
    void SetLobbyLook(const SceneObject& lobbyLook) const;

    std::vector<ThirdPersonCameraContainer> CameraContainers;
    Handle<korvath::LobbyCamera> lobbyCamera;
    /// What every gameplay camera keeps its lens out of, and how near the hero it may come,
    /// whatever its rig says.
    CameraAvoidance lensAvoidance;

private:
    void OnCreate() override;
    void OnUpdate() override;

    const IThirdPersonCameraConfig* _thirdPersonConfig = nullptr;
    CameraType _currentCamera = CameraType::None;
    Handle<SceneObject> _lobbyLook;
    bool _isControlledByJoystick = false;
};

/// While it is enabled no game camera is selected, so that a camera of a skill's own can take over.
class SkillCameraController final : public Component {
public:
    void Construct(ICameraManager& cameraManager) { _cameraManager = cameraManager; }

private:
    void OnEnable() override { _cameraManager->SetCamera(CameraType::None); }
    void OnDisable() override;

    Handle<ICameraManager> _cameraManager;
};

} // namespace korvath
