/*
 * Moves a unit that has nothing under it and brings it to the ground. In free fall, each physics
 * step writes the steered horizontal velocity into the body and adds gravity, while each frame
 * applies friction and the stick and then moves the body. Near the ground, free fall applies
 * `Landing`; the state machine reads it to enter the landing state, which removes it when its clip
 * has run long enough. Enemies are handed to reactions instead, and the dead hero drops until a
 * ray finds the ground.
 */
#include "movement/states/fall_states.h"

#include "engine/physics/character_controller.h"
#include "presentation/cameras/camera_manager.h"
#include "units/factory/unit_settings.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

// The free fall and its landing both read vertical speed through this one curve, so the value that
// permits a landing and the one that picks its clip share a scale.
float FallingState(const IUnit& unit, const FreeFallMoveStateSettings& settings) {
    const float share = unit.Body().Velocity().y / unit.Settings().MaxFallSpeed();
    return settings.FallingStateVelocityPattern.Evaluate(share);
}

} // namespace

void FreeFallMovementState::Enter() {
    Attributes().TryApply(attr::Falling);
    // A zip can end on nothing; the perch must not follow the hero down to the street.
    Attributes().TryRemove(attr::OnPillar);
    ClearLocomotion();
    UnitUtils::UseSkillLayer(Body());
    // The cap counts the whole speed, the vertical part too: with a setting of 20, a hero who
    // comes in at 30 may keep up to 30 along the ground.
    _maxHorizontalSpeed = std::max(_settings.MaximalHorizontalVelocity, Length(Body().Velocity()));
    PrepareHorizontalVelocity();
    _isLanding = false;
    if (!IsPlayingWebJumpAnimation()) {
        StartFallAnimation();
    }
}

void FreeFallMovementState::Exit() {
    _isFallAnimationToggled = false;
    Attributes().TryRemove(attr::BackflipStarted);
    Attributes().TryRemove(attr::Falling);
    // A skill begun in the frame of the landing may end far from this ground.
    if (HasActiveSkills(Unit())) {
        Attributes().TryRemove(attr::Landing);
    }
    // The skill that ends the fall may already have chosen a layer of its own.
    if (Body().Transform().GetLayer() == UnitUtils::SkillLayer()) {
        UnitUtils::RestoreLayer(Unit());
    }
    // Only motion against the facing is dropped: facing +z with a velocity of (0, -5, -3), the
    // product is -3 and he leaves with (0, -5, 0).
    const Vec3 velocity = Body().Velocity();
    if (Dot(Horizontal(velocity), Horizontal(Body().Forward())) < 0.0f) {
        Body().SetVelocity({0.0f, velocity.y, 0.0f});
    }
    // Both ways to the empty state refuse while a jump clip plays, so this meets other exits, such
    // as those onto a wall.
    if (Unit().Has(attr::PlayingWebJumpAnimation)) {
        Skills().InterruptAll();
    }
}

// The field, not the body, holds the horizontal velocity: whatever else changes it on the body is
// overwritten at the next step. Only the vertical part builds up in the body.
void FreeFallMovementState::OnFixedUpdate() {
    WriteHorizontalVelocity();
    Body().ApplyGravity(Time::PhysicsStep);
}

bool FreeFallMovementState::IsPlayingWebJumpAnimation() const {
    return Attributes().HasAny({attr::PlayingWebJumpAnimation, attr::PlayingJumpAnimation}) &&
           !Unit().Has(attr::Landing) && Body().Velocity().y > 0.0f;
}

void FreeFallMovementState::Move(Vec2, Vec2, float) {
    // Friction and steering are counted in frames, and frames go on during a pause.
    if (_isLanding || Time::Delta() == 0.0f) {
        return;
    }
    // A fixed amount for each call, not scaled by time: friction of 0.1 takes a speed of 10 to 9.9
    // in one frame.
    _horizontalVelocity = MoveTowards(_horizontalVelocity, Vec2(), _settings.airHorizontalFriction);
    Steer(Unit().State().StickDirection);
    _horizontalVelocity = ClampLength(_horizontalVelocity, _maxHorizontalSpeed);
    // The body still has the horizontal velocity of the last write; this frame's steering reaches
    // it at the next physics step.
    Body().ApplyVelocity(Time::Delta());

    const float fallingState = FallingState(Unit(), _settings);
    if (!IsPlayingWebJumpAnimation()) {
        if (!_isFallAnimationToggled) {
            StartFallAnimation();
        }
        Animator().SetAnimatorFloat(_settings.FallingStateKey, fallingState);
    }
    // A wall comes before the ground: the landing is tried only when no wall move began. Unlike a
    // run on the ground, the fall passes no start delay.
    if (!TryStartWallMove(_settings.wallRunningMaxAngle, 0.0f, _grab) &&
        fallingState > _settings.MinFallingStateToLand) {
        TryStartLanding(fallingState);
    }
}

void FreeFallMovementState::PrepareHorizontalVelocity() {
    _horizontalVelocity = ToGroundPlane(Body().Velocity());
    if (Unit().Has(attr::BackflipStarted) ||
        Length(_horizontalVelocity) >= _settings.MinimalHorizontalVelocity) {
        return;
    }
    // Without any drift there is no direction to keep, so the facing serves. A drift of (0, 1)
    // with a minimum of 3 becomes (0, 3).
    const Vec2 heading =
        IsZero(_horizontalVelocity) ? ToGroundPlane(Body().Forward()) : _horizontalVelocity;
    _horizontalVelocity = Normalized(heading) * _settings.MinimalHorizontalVelocity;
}

void FreeFallMovementState::Steer(Vec2 stick) {
    if (IsZero(stick) || Unit().Has(attr::BlockAirControls)) {
        return;
    }
    if (const float speed = Length(_horizontalVelocity); speed > 0.0f) {
        UnitUtils::RotateByInput(Unit(), stick, MainCamera(), _settings.rotationSpeed);
        // A tilted forward has a ground part shorter than 1, and the speed is multiplied by it
        // below, so tilt left in would slow him.
        Body().SetForward(Horizontal(Body().Forward()));
        _horizontalVelocity = ToGroundPlane(Body().Forward()) * speed;
    }
    _horizontalVelocity += stick * _settings.stickHorizontalAcceleration;
}

void FreeFallMovementState::StartFallAnimation() {
    _isFallAnimationToggled = true;
    Animator().SetAnimatorFloat(_settings.FallingStateKey, 0.0f);
    Animator().SetAnimatorInt(_settings.BeginFallTrigger + "Id", _settings.BeginFallId);
    Animator().ToggleTrigger(_settings.BeginFallTrigger);
}

void FreeFallMovementState::TryStartLanding(float fallingState) {
    IUnitBody& body = Body();
    const FreeFallLandingConfig& landing =
        _settings.GetLandingConfig(fallingState, Length(Horizontal(body.Velocity())));
    const Ray down{body.ColliderCenter(), -body.Transform().Up()};
    // `HeightForLanding` is measured from the soles, but the ray starts at the centre: 2 m for a
    // body 1.8 m tall gives a reach of 2.9 m.
    const float reach = landing.HeightForLanding + body.Height() * 0.5f;
    // The ray misses a ledge that has caught only the rim of the capsule.
    const bool isCaught = Unit().State().IsOnGround() && body.CharacterController().IsGrounded();
    if (HasActiveSkills(Unit()) ||
        !(isCaught || Unit().Detector().HasHit(down, reach, Settings().WalkableLayer()))) {
        return;
    }
    if (landing.IsCrouchOnComplete) {
        Attributes().TryApply(attr::Crouch);
    }
    Attributes().TryApply(attr::Landing);
    // Written to the body at once, because `Move` returns early from now on and the landing state
    // reads the body's velocity.
    _horizontalVelocity *= landing.HorizontalSpeedScaler;
    WriteHorizontalVelocity();
    _isLanding = true;
}

void FreeFallMovementState::WriteHorizontalVelocity() {
    Body().SetVelocity({_horizontalVelocity.x, Body().Velocity().y, _horizontalVelocity.y});
}

void FreeFallLandingMovementState::Enter() {
    _cameraManager.SetCamera(CameraType::Game, false);
    const FreeFallLandingConfig& landing = _settings.GetLandingConfig(
        FallingState(Unit(), _settings), Length(Horizontal(Body().Velocity())));
    const float clipDuration = Animator().SetTrigger(landing.LandingAnimation);
    // A clip of 1.2 s with a scale of 0.5 ends the landing after 0.6 s.
    _exitTime = Time::Now() + clipDuration * landing.AnimationDurationScale;
}

void FreeFallLandingMovementState::Exit() {
    Attributes().TryRemove(attr::Landing);
}

void FreeFallLandingMovementState::Move(Vec2, Vec2, float) {
    UnitUtils::ResetSkinLookDirection(Unit());
    Body().ApplyVelocity(Time::Delta());
    if (_exitTime <= Time::Now()) {
        Attributes().TryRemove(attr::Landing);
    }
}

void StartLandingMovementState::Enter() {
    ReactionSequence reactions;
    for (const std::shared_ptr<UnitReactionData>& reaction : _fallReactions) {
        reactions.push_back(reaction->Clone());
    }
    Unit().CombatManager().StartReactions(reactions);
}

bool StartLandingMovementState::IsAvailable() const {
    return !HasActiveReactions(Unit()) && !HasActiveSkills(Unit()) && !Unit().IsDyingOrDead();
}

void StartFallMovementState::Enter() {
    if (_ignoreDisabledGravity) {
        Body().SetGravity(true);
    }
    UnitUtils::UseSkillLayer(Body());
    ClearLocomotion();
    Animator().SetAnimatorBool("Falling", true);
}

void StartFallMovementState::Exit() {
    UnitUtils::RestoreLayer(Unit());
    Animator().SetAnimatorBool("Falling", false);
}

void StartFallMovementState::OnFixedUpdate() {
    Body().ApplyGravity(Time::PhysicsStep);
}

void StartFallMovementState::Move(Vec2, Vec2, float) {
    Body().ApplyVelocity(Time::Delta());
}

void DeadMovementState::Enter() {
    ClearLocomotion();
    UnitUtils::UseSkillLayer(Body());
    _isLanded = false;
}

void DeadMovementState::Exit() {
    UnitUtils::RestoreLayer(Unit());
}

void DeadMovementState::OnFixedUpdate() {
    if (!_isLanded) {
        Body().ApplyGravity(Time::PhysicsStep);
    }
}

void DeadMovementState::Move(Vec2, Vec2, float) {
    constexpr float landedHeight = 0.5f;
    IUnitBody& body = Body();
    // From the middle of the body, because the soles may rest a hair inside the ground.
    const Ray down{body.ColliderCenter(), -body.Transform().Up()};
    const float reach = body.Height() * 0.5f + landedHeight;
    // Once true it stays true until the state is entered again, so gravity does not resume and no
    // more rays are cast.
    _isLanded = _isLanded || Unit().Detector().HasHit(down, reach, Settings().WalkableLayer());
    if (_isLanded) {
        SettleOnGround();
    } else {
        body.SetVelocity({0.0f, body.Velocity().y, 0.0f});
        body.ApplyVelocity(Time::Delta());
    }
}

} // namespace korvath
