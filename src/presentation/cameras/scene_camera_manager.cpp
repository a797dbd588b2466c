/*
 * Switches between the lobby camera and a list of gameplay cameras by activating the one whose
 * type is asked for. A switch prepares the next camera from the current one before changing which
 * is active, so the blend has a matching start. In the lobby, the camera copies the pose of a
 * given object in every update.
 */
#include "presentation/cameras/scene_camera_manager.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "presentation/cameras/lobby_camera.h"

namespace korvath {
namespace {

void MakeLastingRoot(SceneObject& object) {
    object.SetParent({});
    object.SetSurvivesSceneLoad(true);
}

// Headings carry over only between these two types; a switch to the climbing camera, for one,
// leaves its axes alone.
bool SharesHeading(CameraType type) {
    return type == CameraType::Game || type == CameraType::WebSwing;
}

} // namespace

KORVATH_ENUM(CameraType, Lobby, Game, GameClimb, LevelComplete, None, WebSwing, Static);

KORVATH_DESCRIBE(ThirdPersonCameraContainer) {
    type.Field("CameraType", &Self::CameraType)
        .Field("detachFromParent", &Self::detachFromParent)
        .Field("Camera", &Self::Camera);
}

KORVATH_DESCRIBE(CameraManager) {
    type.Field("CameraContainers", &Self::CameraContainers)
        .Field("lobbyCamera", &Self::lobbyCamera)
        .Field("lensAvoidance", &Self::lensAvoidance)
        .Inject(&Self::Construct);
}

KORVATH_DESCRIBE(SkillCameraController) {
    type.Inject(&Self::Construct);
}

void CameraManager::OnCreate() {
    Object().SetSurvivesSceneLoad(true);
    for (const ThirdPersonCameraContainer& container : CameraContainers) {
        if (container.detachFromParent) {
            MakeLastingRoot(container.Camera->Transform());
        }
        // One list for every rig, so that none can forget a layer and put the lens in a roof.
        if (const Handle<VirtualCameraBase> rig =
                container.Camera->Transform().Get<VirtualCameraBase>()) {
            rig->avoidance = lensAvoidance;
        }
    }
    MakeLastingRoot(lobbyCamera->Object());
}

void CameraManager::OnUpdate() {
    if (_currentCamera == CameraType::Lobby && _lobbyLook) {
        SetLobbyLook(*_lobbyLook);
    }
}

// A current type that has no container yields an empty handle, not the Game camera.
Handle<IThirdPersonCamera> CameraManager::PlayerCamera() const {
    const bool isInPlay = _currentCamera != CameraType::Lobby && _currentCamera != CameraType::None;
    return GetCamera(isInPlay ? _currentCamera : CameraType::Game);
}

Handle<ILobbyCamera> CameraManager::LobbyCamera() const {
    return lobbyCamera;
}

Handle<IThirdPersonCamera> CameraManager::GetCamera(CameraType type) const {
    // The first container of a type is the one returned, although a switch activates all
    // containers of that type.
    const auto container =
        std::ranges::find(CameraContainers, type, &ThirdPersonCameraContainer::CameraType);
    return container == CameraContainers.end() ? nullptr : container->Camera;
}

Handle<SceneObject> CameraManager::GetCameraTransform(CameraType type) const {
    if (type == CameraType::Lobby) {
        return lobbyCamera->Object();
    }
    const Handle<IThirdPersonCamera> camera = GetCamera(type);
    return camera ? &camera->Transform() : nullptr;
}

void CameraManager::SetCamera(CameraType nextCameraType, bool /*isInit*/) {
    if (nextCameraType == _currentCamera) {
        return;
    }
    if (nextCameraType == CameraType::Lobby) {
        GetCamera(CameraType::Game)->Reset();
    } else {
        // The config must have been injected by now, even for a switch to None, which also takes
        // this branch.
        GetCamera(CameraType::Game)->SetConfig(*_thirdPersonConfig);
    }

    const Handle<IThirdPersonCamera> current = GetCamera(_currentCamera);
    const Handle<IThirdPersonCamera> next = GetCamera(nextCameraType);
    if (current && next && SharesHeading(_currentCamera) && SharesHeading(nextCameraType)) {
        next->SetAxisRotations(current->AxisRotations());
    }
    // The current type must still be the old one here, as it tells where to start from. Leaving
    // the lobby thus puts the next camera at the lobby camera's position; rotation is not copied.
    if (const Handle<SceneObject> from = CurrentCameraTransform(); from && next) {
        next->Transform().SetPosition(from->Position());
    }

    for (const ThirdPersonCameraContainer& container : CameraContainers) {
        container.Camera->SetIsActive(container.CameraType == nextCameraType);
    }
    lobbyCamera->Object().SetActive(nextCameraType == CameraType::Lobby);
    _currentCamera = nextCameraType;
}

void CameraManager::SetLobbyTarget(Handle<SceneObject> lobbyLook) {
    _lobbyLook = lobbyLook;
    // The pose is applied at once, whichever camera is current, so the lobby camera is in place
    // before it is next shown.
    if (lobbyLook) {
        SetLobbyLook(*lobbyLook);
    }
}

void CameraManager::SetLobbyLook(const SceneObject& lobbyLook) const {
    lobbyCamera->SetPosition(lobbyLook);
}

void CameraManager::SetTarget(Handle<IUnit> unit) {
    for (const ThirdPersonCameraContainer& container : CameraContainers) {
        // Each camera receives the unit both as its follow target and as a group of one, in this
        // order.
        container.Camera->SetFollowTarget(unit);
        container.Camera->SetTargets({unit});
    }
}

void SkillCameraController::OnDisable() {
    // Always returns to the Game camera, whichever was current before the skill. During shutdown
    // the switch is skipped, since it would reach into cameras that are being torn down too.
    if (_cameraManager && !Engine::Current().IsShuttingDown()) {
        _cameraManager->SetCamera(CameraType::Game);
    }
}

} // namespace korvath
