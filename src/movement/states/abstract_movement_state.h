#pragma once

#include "engine/core/time.h"
#include "movement/movement_settings.h"
#include "movement/movement_utility.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_state/unit_state.h"
#include "utility/state_machine/state_machine.h"

namespace korvath {

class ICameraManager;

bool HasActiveSkills(const IUnit& unit);
bool HasActiveReactions(const IUnit& unit);
/// Sets a unit that stands on a wall upright beside it, facing it, at rest.
void StandUpBesideWall(IUnit& unit, Vec3 wallNormal);

/// One way of carrying a unit's body. By default a state does nothing.
class AbstractMovementState : public IBaseState {
public:
    explicit AbstractMovementState(IUnit& unit);

    void Enter() override {}
    void Exit() override {}
    /// Hands the unit's movement request to Move.
    void OnUpdate() final;
    void OnFixedUpdate() override {}

protected:
    virtual void Move(Vec2 /*moveDirection*/, Vec2 /*lookDirection*/, float /*speed*/) {}

    IUnit& Unit() const { return *_unit; }
    IUnitBody& Body() const { return _unit->Body(); }
    IUnitAnimator& Animator() const { return _unit->Animator(); }
    IUnitAttributesState& Attributes() const { return _unit->Attributes(); }
    IActiveSkillsManager& Skills() const { return _unit->CombatManager().ActiveSkills(); }
    const IUnitMovementSettings& Settings() const { return _unit->Movement().Settings(); }
    static SceneObject& MainCamera();

    /// Asks for a climb if the unit may climb and faces a wall.
    bool TryStartClimbing(const BeginClimbMoveStateSettings& grab);
    /// Asks for a wall run once the unit has been steered at a wall, no more than `maxAngleToWall`
    /// off squarely, in every call for `delay` seconds.
    bool TryStartWallRunning(float maxAngleToWall, float delay);
    /// As TryStartWallRunning, except that a unit that may climb takes hold of a wall that it faces
    /// once the stick has pushed squarely into it for a moment, while it is not passing along it.
    /// A push at a glancing angle runs along the wall, and so does a square one where it cannot
    /// take hold.
    bool TryStartWallMove(float maxAngleToWall, float delay,
                          const BeginClimbMoveStateSettings& grab);

    /// Stops the legs.
    void ClearLocomotion();
    /// A unit counts as grounded while still some way up. This brings it the rest of the way down.
    void SettleOnGround();
    /// Applies the body's velocity and then settles it on the ground.
    void ApplyVelocityAndSettle();

private:
    bool IsSteeredAtWall(Vec2 direction, float maxAngleToWall) const;
    bool HasRoomToClimb(const RaycastHit& wall, float followedStep) const;
    /// Whether the stick pushes squarely into a wall that the unit faces, while the unit is not
    /// passing along it.
    bool IsPushingToGrab(Vec2 stick, const BeginClimbMoveStateSettings& grab) const;
    /// Whether the unit has been steered that way, at a wall, in every call for `delay` seconds.
    bool HasPushedAtWall(Vec2 direction, float maxAngleToWall, float delay);
    /// Whether the player's stick, as it lies in his hand, points up, as a climber's does to go up
    /// the wall. A unit that no stick steers is always taken to.
    bool IsStickUp(float maxStickAngle) const;

    Handle<IUnit> _unit;
    /// The player's stick as he holds it, whichever way the camera looks; none for a unit that no
    /// stick steers.
    std::optional<Vec2> _rawStick;
    Subscription _stickInput;
    float _startWallRunDelay = 0.0f;
    float _grabDelay = 0.0f;
    double _lastGrabPushAt = -1.0;
};

} // namespace korvath
