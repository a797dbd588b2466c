#pragma once

#include "movement/states/abstract_movement_state.h"

namespace korvath {

/// Walking and running. It is also where wall runs and climbs from the ground begin.
class GroundedMovementState final : public AbstractMovementState {
public:
    GroundedMovementState(IUnit& unit, const GroundedMovementSettings& settings,
                          const BeginClimbMoveStateSettings& grab, ICameraManager& cameraManager)
        : AbstractMovementState(unit), _settings(settings), _grab(grab),
          _cameraManager(cameraManager) {}

    void Enter() override;
    void Exit() override;

private:
    void Move(Vec2 moveDirection, Vec2 lookDirection, float speed) override;

    /// The speed at which to move in this frame; 0 when there is nowhere to go.
    float UpdateSpeed(Vec2 moveDirection, Vec2 lookDirection, float speed);
    void TurnTowards(Vec3 direction);
    void UpdateAnimatorDirection(Vec2 heading, Vec2 lookDirection, float animatorSpeed);

    const GroundedMovementSettings& _settings;
    const BeginClimbMoveStateSettings& _grab;
    ICameraManager& _cameraManager;
    float _speedScale = 1.0f;
    float _speed = 0.0f;
    /// Where the body was before the last frame's run, and how far that run sent it.
    Vec3 _lastPosition{0.0f};
    float _askedMove = 0.0f;
};

} // namespace korvath
