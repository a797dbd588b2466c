#pragma once

#include "movement/states/abstract_movement_state.h"
#include "movement/states/wall_run_camera.h"

namespace korvath {

class IInputManager;

/// Holds the view still while a skill puts the hero on the wall.
class BeginWallRunningMovementState final : public AbstractMovementState {
public:
    BeginWallRunningMovementState(IUnit& unit,
                                  const BeginWallRunningMovementStateSettings& settings,
                                  ICameraManager& cameraManager)
        : AbstractMovementState(unit), _settings(settings), _cameraManager(cameraManager) {}

    void Enter() override;
    void Exit() override;

private:
    const BeginWallRunningMovementStateSettings& _settings;
    ICameraManager& _cameraManager;
};

/// The hero runs on a wall, with the body's up along the wall's normal. Pushing the stick at the
/// wall goes up it. The run ends in a jump: on the swing button, or where the wall ends.
class WallRunningMovementState final : public AbstractMovementState {
public:
    WallRunningMovementState(IUnit& unit, const WallRunningMovementStateSettings& settings,
                             IInputManager& inputs, ICameraManager& cameraManager)
        : AbstractMovementState(unit), _settings(settings), _inputs(inputs),
          _cameraManager(cameraManager), _camera(settings, cameraManager) {}

    void Enter() override;
    void Exit() override;

private:
    struct JumpData {
        Vec3 direction;
        bool isBackflip = false;
    };

    void Move(Vec2 moveDirection, Vec2 lookDirection, float speed) override;

    bool IsJumpAsked() const;
    bool TurnUpAtSideEdge(Vec3 normal);
    /// Whether a face stands back from the edge that the run up `normal`'s wall has come to, low
    /// enough to be sprung onto; if so it is where the run goes on.
    bool FindSetback(Vec3 normal);
    void StepUp();
    void RefreshCameraForward();
    Vec3 WallVelocity(const RaycastHit& wall, Vec3 direction);
    Vec3 StickToWallForce(const RaycastHit& wall) const;
    /// Metres, up to `reach`, that the body standing out from the wall can run along `way`.
    float ClearDistance(const RaycastHit& wall, Vec3 way, float reach) const;
    /// The velocity that takes the runner round what juts into his way; none where he must
    /// spring off the wall.
    std::optional<Vec3> WayRound(const RaycastHit& wall, Vec3 velocity);
    void Jump(bool isRoof);
    bool IsButtonDown() const;
    /// Starts the next swing when `leap` is over, if the button is still held.
    void SwingOnAfter(IActiveSkill& leap);
    JumpData GetJumpData(Vec3 normal, bool isRoof) const;

    const WallRunningMovementStateSettings& _settings;
    IInputManager& _inputs;
    ICameraManager& _cameraManager;
    WallRunCamera _camera;
    Vec2 _joystickInput;
    Vec2 _cameraForward; ///< The direction in which a stick pushed up points.
    Vec3 _cachedSpeed;
    float _stateRunningDuration = 0.0f;
    /// This run has gone round something by a way down the wall.
    bool _hasGoneDownRound = false;
    /// Along the wall towards the corner past which the run last leaned, while it keeps off it.
    std::optional<Vec3> _sideEdge;
    /// Where on the face behind a ledge the runner is being carried, over the ledge.
    std::optional<Vec3> _stepUpTo;
    float _steppingUpFor = 0.0f;
    ButtonState _buttonState = ButtonState::None;
    bool _enteredWithButtonHeld = false;
    bool _jumpStarted = false;
    Subscriptions _subscriptions;
    /// Outlives the stay on the wall: it waits for the leap off it to end.
    Subscription _swingOn;
};

} // namespace korvath
