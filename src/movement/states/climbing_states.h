#pragma once

#include "movement/states/abstract_movement_state.h"

/// Climbing hand over hand: the hero's machine comes here when he pushes at a wall that he faces.
namespace korvath {

/// Starts the skill that turns the body against the wall.
class BeginClimbingMovementState final : public AbstractMovementState {
public:
    BeginClimbingMovementState(IUnit& unit, const BeginClimbMoveStateSettings& settings)
        : AbstractMovementState(unit), _settings(settings) {}

    void Enter() override;
    void Exit() override;
    bool IsAvailable() const;

private:
    const BeginClimbMoveStateSettings& _settings;
};

/// Stands back while a skill carries the climber over an edge.
class ClimbTransitionsMovementState final : public AbstractMovementState {
public:
    using AbstractMovementState::AbstractMovementState;

    bool IsAvailable() const;
};

/// Climbs where the unit is asked to look, pinning hands and feet to the wall on the clips' events.
/// Left for anything but a skill that carries the climber on over an edge, it lets go of the wall.
class ClimbingMovementState final : public AbstractMovementState {
public:
    ClimbingMovementState(IUnit& unit, ICameraManager& cameraManager,
                          const ClimbMoveStateSettings& settings);

    void Enter() override;
    void Exit() override;
    bool IsAvailable() const;
    void StopClimbing(std::string_view reason);

private:
    void Move(Vec2 moveDirection, Vec2 lookDirection, float speed) override;

    void HandleAnimationEvent(std::string_view name);
    void Attach(IkGoal goal, float duration);
    Vec3 ClimbVelocity(float speed, Vec3 direction);
    /// The stick's way as one facing the wall sees it: up the stick is up the wall, right is right.
    Vec3 OnTheWall(Vec2 stick, Vec2 lookDirection) const;
    void ClimbOverEdge(const RaycastHit& surface);
    /// What the body's capsule would meet first on its way along the wall this frame.
    std::optional<RaycastHit> BlockerAhead(Vec3 heading, float speed) const;
    /// The wall level with the top of his head, where he lies along it.
    std::optional<RaycastHit> JutAtHead() const;
    bool IsCarriedOverAnEdge() const;
    /// After a frame's climb from `start` that asked for `asked` metres.
    void NoticeBeingHeld(Vec3 start, float asked);
    /// Starts the next way aside along the wall; false once both ways have been tried.
    bool GoAside();

    ICameraManager& _cameraManager;
    const ClimbMoveStateSettings& _settings;
    Subscription _animationEvents;
    /// The stick as the player holds it, before the camera turns it.
    Subscription _stickInput;
    std::optional<Vec2> _stick;
    /// The last wall climbed: a hit may have turned the body before the state is left.
    Vec3 _wallNormal{0.0f};
    bool _isHolding = false;
    /// For how long the body has gone nowhere, however it was pushed.
    float _heldFor = 0.0f;
    /// A climb held fast goes aside along the wall for a while: to the right, then to the left.
    float _asideFor = 0.0f;
    float _asideSide = 1.0f;
    int _sidesTried = 0;
};

} // namespace korvath
