/*
 * Places the lobby camera and animates its field of view as a level is injected. The controller
 * hands the chosen viewpoint to the camera manager, then drives the lens through the manager's
 * lobby camera, and puts the starting value back when disabled.
 */
#include "presentation/cameras/lobby_camera.h"

#include "engine/camera/virtual_camera.h"
#include "engine/reflection/describe.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

KORVATH_DESCRIBE(LobbyCamera) {}

KORVATH_DESCRIBE(LobbyCameraPosition) {
    type.Field("pointId", &Self::pointId);
}

KORVATH_DESCRIBE(LobbyCameraPositionController) {
    type.Field("fieldOfViewStart", &Self::fieldOfViewStart)
        .Field("fieldOfView", &Self::fieldOfView)
        .Field("blendDuration", &Self::blendDuration)
        .Field("curve", &Self::curve)
        .Field("cameraPositions", &Self::cameraPositions)
        .Inject(&Self::Construct)
        .Validate([](Self& self) {
            // The lookup falls back on the first position, so an empty list would leave it nothing
            // to return.
            if (self.cameraPositions.empty()) {
                throw std::invalid_argument("there must be at least one camera position");
            }
        });
}

void LobbyCamera::SetPosition(const SceneObject& lookTransform) const {
    Object().SetPositionAndRotation(lookTransform.Position(), lookTransform.Rotation());
}

float LobbyCamera::FOV() const {
    return Object().Get<VirtualCamera>()->fieldOfView;
}

void LobbyCamera::SetFOV(float fov) {
    Object().Get<VirtualCamera>()->fieldOfView = fov;
}

void LobbyCameraPositionController::Construct(ICameraManager& cameraManager,
                                              IPlayerSpawnPointSource* level) {
    cameraManager.SetLobbyTarget(GetCameraPosition(level ? level->PlayerSpawnPointId() : ""));
    // Must be set before the blend starts, because its callback uses the handle. At a curve value
    // of 0.5, a blend from 40 to 60 sets 50.
    _camera = cameraManager.LobbyCamera();
    _blendRoutine.Start(CoroutineExtention::StartLerp(blendDuration, [this](float progress) {
        _camera->SetFOV(Lerp(fieldOfViewStart, fieldOfView, curve.Evaluate(progress)));
    }));
}

// When several positions share an id, the first in the list wins.
SceneObject& LobbyCameraPositionController::GetCameraPosition(const std::string& id) const {
    for (const Handle<LobbyCameraPosition>& position : cameraPositions) {
        if (position->pointId == id) {
            return position->Object();
        }
    }
    return cameraPositions.at(0)->Object();
}

void LobbyCameraPositionController::OnDisable() {
    // Stopped first, so that no later step of the blend overwrites the value restored below.
    _blendRoutine.Stop();
    if (_camera) {
        _camera->SetFOV(fieldOfViewStart);
    }
}

} // namespace korvath
