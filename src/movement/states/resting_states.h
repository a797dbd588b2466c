#pragma once

#include "movement/states/abstract_movement_state.h"

namespace korvath {

/// Movement keeps its hands off: the body belongs to a skill or a reaction.
class EmptyMovementState final : public AbstractMovementState {
public:
    using AbstractMovementState::AbstractMovementState;
};

/// Leaves a weightless unit hanging. Neither machine uses it.
class NonGravityMovementState final : public AbstractMovementState {
public:
    using AbstractMovementState::AbstractMovementState;

    bool IsAvailable() const;
    bool AllowStopMovement() const { return true; }
};

/// The hero perches and turns with the camera. The stick does nothing; only a skill, a hit or death
/// ends it.
class SittingOnPillarMovementState final : public AbstractMovementState {
public:
    SittingOnPillarMovementState(IUnit& unit, ICameraManager& cameraManager,
                                 const SittingOnPillarStateSettings& settings)
        : AbstractMovementState(unit), _cameraManager(cameraManager), _settings(settings) {}

    void Enter() override;
    void Exit() override;

private:
    void Move(Vec2 moveDirection, Vec2 lookDirection, float speed) override;

    ICameraManager& _cameraManager;
    const SittingOnPillarStateSettings& _settings;
};

/// The hero stays down after a hard landing until the stick is moved.
class SittingCrouchMovementState final : public AbstractMovementState {
public:
    SittingCrouchMovementState(IUnit& unit, ICameraManager& cameraManager)
        : AbstractMovementState(unit), _cameraManager(cameraManager) {}

    void Enter() override;
    void Exit() override;

private:
    void Move(Vec2 moveDirection, Vec2 lookDirection, float speed) override;

    ICameraManager& _cameraManager;
};

} // namespace korvath
