#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "presentation/cameras/camera_manager.h"
#include "utility/routines/coroutine_container.h"

#include <string>

namespace korvath {

/// Drives the VirtualCamera on its object, which stays wherever it is put.
class LobbyCamera final : public Component, public ILobbyCamera {
public:
    void SetPosition(const SceneObject& lookTransform) const;
    float FOV() const override;
    void SetFOV(float fov) override;
};

/// Marks its object's pose as the lobby's view of one of the hero's spawn points.
class LobbyCameraPosition final : public Component {
public:
    std::string pointId;
};

/// Tells where the hero starts in the current level. The levels bind it.
class IPlayerSpawnPointSource {
public:
    virtual ~IPlayerSpawnPointSource() = default;
    virtual std::string PlayerSpawnPointId() const = 0;
};

/// Part of a level's scene: as that loads, it picks the lobby's view and widens it.
class LobbyCameraPositionController final : public Component {
public:
    /// With no `level`, the first position is used.
    void Construct(ICameraManager& cameraManager, IPlayerSpawnPointSource* level);
    /// The position for that spawn point, or else the first. There must be one.
    SceneObject& GetCameraPosition(const std::string& id) const;

    float fieldOfViewStart = 40.0f;
    float fieldOfView = 60.0f;
    float blendDuration = 2.0f; ///< Game seconds.
    Curve curve = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<Handle<LobbyCameraPosition>> cameraPositions;

private:
    void OnDisable() override;

    Handle<ILobbyCamera> _camera;
    CoroutineContainer _blendRoutine;
};

} // namespace korvath
