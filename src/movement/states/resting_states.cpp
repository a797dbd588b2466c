/*
 * Holds units at rest. Entering a sitting state zeroes the velocity, its Move then turns the hero
 * or waits for the stick, and Exit clears the attributes that go with the pose.
 */
#include "movement/states/resting_states.h"

#include "presentation/cameras/camera_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_utils.h"

namespace korvath {

bool NonGravityMovementState::IsAvailable() const {
    return !Body().Gravity() && !HasActiveReactions(Unit()) && !HasActiveSkills(Unit());
}

void SittingOnPillarMovementState::Enter() {
    _cameraManager.SetCamera(CameraType::Game, false);
    Body().SetVelocity({});
    // A zip ends in this pose by itself; the start of a level does not.
    Unit().Animator().SetTrigger("Perch", 0);
}

void SittingOnPillarMovementState::Exit() {
    // Runs however the perch ends, so neither attribute is left to outlast it.
    Attributes().TryRemove(attr::OnPillar);
    Attributes().TryRemove(attr::Crouch);
}

void SittingOnPillarMovementState::Move(Vec2, Vec2, float) {
    const Quat target = LookRotation(UnitUtils::GetCameraDirection(MainCamera()));
    // Caps the turn per frame, so the body trails a fast camera: a rotateSpeed of 200 and a frame
    // of 0.02 allow 4.
    const float maxTurn = _settings.rotateSpeed * Time::Delta();
    Body().SetForward(RotateTowards(Body().Transform().Rotation(), target, maxTurn) *
                      axis::Forward);
}

void SittingCrouchMovementState::Enter() {
    _cameraManager.SetCamera(CameraType::Game, false);
    Body().SetVelocity({});
}

void SittingCrouchMovementState::Exit() {
    Attributes().TryRemove(attr::Crouch);
}

void SittingCrouchMovementState::Move(Vec2 moveDirection, Vec2, float speed) {
    SettleOnGround();

    if (speed != 0.0f && !IsZero(moveDirection)) {
        // Exit tries this again, since the state can also end with the stick untouched.
        Attributes().TryRemove(attr::Crouch);
    }
}

} // namespace korvath
