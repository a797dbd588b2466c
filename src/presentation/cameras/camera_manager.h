#pragma once

#include "engine/scene/scene_object.h"

#include <vector>

namespace korvath {

class IThirdPersonCameraConfig;
class IUnit;

enum class CameraType { Lobby, Game, GameClimb, LevelComplete, None, WebSwing, Static };

class ICamera : public virtual Tracked {
public:
    /// Degrees from the bottom of the picture to the top.
    virtual float FOV() const = 0;
    virtual void SetFOV(float fov) = 0;
};

class ILobbyCamera : public ICamera {};

/// A camera that shows the hero in play.
///
/// Its axes are x, the heading in degrees, and y, which grows as it looks further down: from 0 to 1
/// over the orbits of a circling camera, and in degrees below the horizon for any other.
class IThirdPersonCamera : public ICamera {
public:
    /// Drops the pending input and returns the axes to where they began.
    virtual void Reset() = 0;
    /// Null until one is set.
    virtual const IThirdPersonCameraConfig* Config() const = 0;
    virtual void SetConfig(const IThirdPersonCameraConfig& config) = 0;

    /// Empty when the camera watches a group of targets.
    virtual Handle<IUnit> FollowedUnit() const = 0;
    virtual void SetFollowTarget(Handle<IUnit> unit) = 0;
    virtual void SetTargets(const std::vector<Handle<IUnit>>& units) = 0;

    virtual bool EnabledInput() const = 0;
    virtual void SetEnabledInput(bool enabled) = 0;
    virtual Vec2 AxisRotations() const = 0;
    virtual void SetAxisRotations(Vec2 rotations) = 0;
    /// Acts in every frame until it is set back to zero. Writes are ignored while input is
    /// disabled.
    virtual Vec2 AxisRotationsInput() const = 0;
    virtual void SetAxisRotationsInput(Vec2 input) = 0;
    /// Keeps the heading between two angles, as along a wall.
    virtual void SetHorizontalRange(float min, float max) = 0;

    /// Its heading on the ground as (x, z), of length 1; zero when it looks straight up or down.
    virtual Vec2 Forward() const = 0;
    virtual Vec3 Position() const = 0;
    virtual SceneObject& Transform() const = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;

    /// Only a circling camera acts on these two. It takes no input while it turns.
    virtual void SetLookDirection(Vec3 direction) = 0;
    /// Turns just far enough to bring a target that is out of frame into it.
    virtual void MoveTargetToFrame(Vec3 target, Vec3 directionToTarget, float duration) = 0;

    virtual void Shake(float scale) = 0;
    virtual void Shake(float scale, float duration) = 0;
};

/// Decides which camera shows the game. The picture blends from one to the next by itself.
class ICameraManager : public virtual Tracked {
public:
    /// The current camera, or the Game camera in the lobby and while there is none.
    virtual Handle<IThirdPersonCamera> PlayerCamera() const = 0;
    virtual Handle<ILobbyCamera> LobbyCamera() const = 0;
    /// Empty for a type that has no camera.
    virtual Handle<IThirdPersonCamera> GetCamera(CameraType type) const = 0;
    /// Asking for the current type changes nothing. `isInit` makes no difference.
    virtual void SetCamera(CameraType nextCameraType, bool isInit = false) = 0;

    /// The player is turning the camera, so nothing else should.
    virtual bool IsControlledByJoystick() const = 0;
    virtual void SetIsControlledByJoystick(bool controlled) = 0;

    /// The lobby camera takes this object's pose, and keeps taking it.
    virtual void SetLobbyTarget(Handle<SceneObject> lobbyLook) = 0;
    /// Every gameplay camera follows this unit.
    virtual void SetTarget(Handle<IUnit> unit) = 0;
};

} // namespace korvath
