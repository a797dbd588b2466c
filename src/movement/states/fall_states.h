#pragma once

#include "movement/states/abstract_movement_state.h"

namespace korvath {

/// The hero in the air: steered by the stick, pulled by gravity, and watching for the ground. It
/// asks for the landing by applying `Landing`.
class FreeFallMovementState final : public AbstractMovementState {
public:
    FreeFallMovementState(IUnit& unit, const FreeFallMoveStateSettings& settings,
                          const BeginClimbMoveStateSettings& grab)
        : AbstractMovementState(unit), _settings(settings), _grab(grab) {}

    void Enter() override;
    void Exit() override;
    void OnFixedUpdate() override;

    /// A jump's own clip is shown for as long as the hero rises.
    bool IsPlayingWebJumpAnimation() const;

private:
    void Move(Vec2 moveDirection, Vec2 lookDirection, float speed) override;

    void PrepareHorizontalVelocity();
    void Steer(Vec2 stick);
    void StartFallAnimation();
    void TryStartLanding(float fallingState);
    void WriteHorizontalVelocity();

    const FreeFallMoveStateSettings& _settings;
    const BeginClimbMoveStateSettings& _grab;
    Vec2 _horizontalVelocity;
    float _maxHorizontalSpeed = 0.0f;
    bool _isLanding = false;
    bool _isFallAnimationToggled = false;
};

/// The last stretch of a fall, under the clip that suits its speed.
class FreeFallLandingMovementState final : public AbstractMovementState {
public:
    FreeFallLandingMovementState(IUnit& unit, const FreeFallMoveStateSettings& settings,
                                 ICameraManager& cameraManager)
        : AbstractMovementState(unit), _settings(settings), _cameraManager(cameraManager) {}

    void Enter() override;
    void Exit() override;

private:
    void Move(Vec2 moveDirection, Vec2 lookDirection, float speed) override;

    const FreeFallMoveStateSettings& _settings;
    ICameraManager& _cameraManager;
    double _exitTime = 0.0;
};

/// Hands an enemy that is left in the air to the reactions that bring it down.
class StartLandingMovementState final : public AbstractMovementState {
public:
    StartLandingMovementState(IUnit& unit, const ReactionSequence& fallReactions)
        : AbstractMovementState(unit), _fallReactions(fallReactions) {}

    void Enter() override;
    bool IsAvailable() const;

private:
    const ReactionSequence& _fallReactions;
};

/// A plain fall, with no steering and no landing. Neither machine uses it.
class StartFallMovementState final : public AbstractMovementState {
public:
    StartFallMovementState(IUnit& unit, bool ignoreDisabledGravity)
        : AbstractMovementState(unit), _ignoreDisabledGravity(ignoreDisabledGravity) {}

    void Enter() override;
    void Exit() override;
    void OnFixedUpdate() override;

private:
    void Move(Vec2 moveDirection, Vec2 lookDirection, float speed) override;

    bool _ignoreDisabledGravity;
};

/// Lets the dead hero drop to the ground.
class DeadMovementState final : public AbstractMovementState {
public:
    using AbstractMovementState::AbstractMovementState;

    void Enter() override;
    void Exit() override;
    void OnFixedUpdate() override;

private:
    void Move(Vec2 moveDirection, Vec2 lookDirection, float speed) override;

    bool _isLanded = false;
};

} // namespace korvath
