/*
 * Carries a unit through two leaps, a jump and a leap out of water, each a take-off clip followed
 * by a loop that applies a velocity frame by frame. The jump throws the unit once, then lets
 * gravity and, if enabled, the stick change its velocity; the leap out of water sets the velocity
 * anew in each frame. That leap may leave a fall running after the skill has ended.
 */
#include "skills/traversal/jump_skills.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "movement/movement_utility.h"
#include "movement/states/abstract_movement_state.h"
#include "skills/contracts/player_spawn_points.h"
#include "skills/states/basic_states.h"
#include "units/body/gravity.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

namespace korvath {

void SteerJump(IUnit& unit, const JumpSkillModel& jump) {
    // The push below is added per frame, not per second, so a frame in which no time passes must
    // add nothing. With `joystickExtraSpeed` at 0.2, 30 frames of full push add a speed of 6.
    if (Time::Delta() == 0.0f) {
        return;
    }
    const Vec2 push = unit.State().MoveDirection;
    UnitUtils::RotateByInput(unit, push, Camera::Main()->Object(), jump.rotateSpeed);
    IUnitBody& body = unit.Body();
    body.SetVelocity(body.Velocity() + FromGroundPlane(push) * jump.joystickExtraSpeed);
}

void JumpSkill::OnBeforeUse() {
    // Put back in OnUse, so a change of velocity between the two calls does not cost the unit its
    // run-up.
    _cachedVelocity = _body.Velocity();
}

void JumpSkill::OnUse() {
    _body.SetVelocity(_cachedVelocity);
    StartSkillSequence();
}

void JumpSkill::FinalizeSkill() {
    UnitUtils::ResetSkinLookDirection(_unit);
    _gravity.StopAll();
}

Routine JumpSkill::SkillSequence() {
    // Must come before the launch, which goes along the body's forward.
    if (_unit.Has(attr::OnPillar)) {
        FaceAwayFromPerch();
    }
    co_await _stateMachine.Enter<PlayAnimation>(_data.jumpBeginAnimation).Play();
    const float clipDuration = _unit.Animator().SetTrigger(_data.jumpFlyAnimation);
    // The run-up is added to this: 8 up and 5 forwards, with a run-up of 3 forwards, makes 8 up
    // and 8 forwards.
    const Vec3 launch = _body.Transform().Up() * _data.jumpVerticalVelocity +
                        _body.Forward() * HorizontalLaunchSpeed();
    UnitUtils::TurnVelocityToForward(_unit, launch + _body.Velocity());
    _gravity.Start(ApplyGravityUntil(_unit, [this] { return IsUsed(); }));

    const float duration = std::max(_data.increaseVelocityDuration, clipDuration);
    for (float time = 0.0f; time <= duration; time += Time::Scale() * Time::Delta()) {
        UnitUtils::ResetSkinLookDirection(_unit);
        co_await NextFrame();
        if (_data.enableInputControls) {
            SteerJump(_unit, _data);
        }
        UnitUtils::TurnVelocityToForward(_unit, _body.Velocity());
        _body.ApplyVelocity(Time::Delta());
    }
    SkillComplete();
}

void JumpSkill::FaceAwayFromPerch() {
    const Vec3 stick = FromGroundPlane(_unit.State().StickDirection);
    _body.SetForward(IsZero(stick) ? UnitUtils::GetCameraDirection(Camera::Main()->Object())
                                   : stick);
}

float JumpSkill::HorizontalLaunchSpeed() const {
    if (!_data.enableInputControls) {
        return _data.jumpForwardVelocity;
    }
    // Normalised, so the direction of the push counts and not its strength. With a range of (2,
    // 8), a push 60 degrees off the facing gives a dot of 0.5 and a speed of 5.
    const Vec3 push = Normalized(FromGroundPlane(_unit.State().MoveDirection));
    const Vec2 range = _data.horizontalVelocityRange;
    return Lerp(range.x, range.y, Dot(push, _body.Forward()));
}

Routine LeaveWaterSkill::SkillSequence() {
    FaceFarthestSpawnPoint();
    co_await NextFrame();
    co_await _stateMachine.Enter<PlayAnimation>(_data.jumpBeginAnimation).Play();
    const float clipDuration = _unit.Animator().SetTrigger(_data.jumpFlyAnimation);

    const Vec3 start = _body.Velocity();
    const Vec3 target = _body.Transform().Up() * _data.jumpVerticalVelocity +
                        _body.Forward() * _data.jumpForwardVelocity;
    const float rampDuration = _data.increaseVelocityDuration;
    for (float time = 0.0f; time <= std::max(rampDuration, clipDuration);) {
        co_await NextFrame();
        time += Time::Scale() * Time::Delta();
        // Eases from the velocity left after the take-off clip to the full leap: half-way after
        // 0.25 seconds of a 0.5 second ramp. A ramp of 0 gives the full leap at once, with no
        // division by zero.
        _body.SetVelocity(Lerp(start, target, rampDuration > 0.0f ? time / rampDuration : 1.0f));
        _body.ApplyVelocity(Time::Delta());
    }
    if (!_unit.State().IsOnGround()) {
        // The fall has to outlast this sequence, so it runs in a host of its own, one fall at a
        // time.
        _unsteeredFall.StopAll();
        _unsteeredFall.Start(FallUnsteered(), "LeaveWaterSkill::FallUnsteered");
    }
    SkillComplete();
}

// The clip ends with the unit still high over the water, and the stick, held towards the water
// that the camera faces, would steer the fall straight back into it. So the fall keeps the leap's
// heading until the unit comes down on something, another skill takes it, or it has fallen for
// long enough. Falling back into water throws it out again, as a skill of its own.
Routine LeaveWaterSkill::FallUnsteered() {
    constexpr float LongestUnsteeredFall = 3.0f; // Seconds of game time.
    IUnitAttributesState& attributes = _unit.Attributes();
    attributes.TryApply(attr::BlockAirControls);
    // Lets the leap complete first; while it still counted as an active skill, the loop would end
    // at once.
    co_await NextFrame();
    for (float time = 0.0f; time < LongestUnsteeredFall && !_unit.State().IsOnGround() &&
                            !HasActiveSkills(_unit) && !_unit.IsDyingOrDead();
         time += Time::Scale() * Time::Delta()) {
        co_await NextFrame();
    }
    attributes.TryRemove(attr::BlockAirControls);
}

// In a scene without spawn points the unit leaps the way it faces.
void LeaveWaterSkill::FaceFarthestSpawnPoint() {
    const Handle<IPlayerSpawnPoints> spawnPoints = World::Current().FindFirst<IPlayerSpawnPoints>();
    const std::vector<Vec3> places = spawnPoints ? spawnPoints->Positions() : std::vector<Vec3>();
    // An empty range has no largest element, so the facing is then left alone. Of places 5 and 40
    // metres off, the one at 40 is chosen.
    if (!places.empty()) {
        const auto distance = [this](Vec3 place) { return Distance(place, _body.Position()); };
        _unit.Movement().LookAtTarget(std::ranges::max(places, {}, distance), true);
    }
}

Owned<IActiveSkill> JumpSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<JumpSkill>(*this, unit, container);
}

Owned<IActiveSkill> LeaveWaterSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<LeaveWaterSkill>(*this, unit, container);
}

// Holds the fields that both leaps share; the two models below list just what they add.
KORVATH_DESCRIBE(LeapModel) {
    type.Field("jumpBeginAnimation", &Self::jumpBeginAnimation)
        .Field("jumpFlyAnimation", &Self::jumpFlyAnimation)
        .Field("jumpVerticalVelocity", &Self::jumpVerticalVelocity)
        .Field("jumpForwardVelocity", &Self::jumpForwardVelocity)
        .Field("increaseVelocityDuration", &Self::increaseVelocityDuration);
}

KORVATH_DESCRIBE(JumpSkillModel) {
    type.Field("enableInputControls", &Self::enableInputControls)
        .Field("horizontalVelocityRange", &Self::horizontalVelocityRange)
        .Field("rotateSpeed", &Self::rotateSpeed)
        .Field("joystickExtraSpeed", &Self::joystickExtraSpeed);
}

KORVATH_DESCRIBE(LeaveWaterSkillModel) {}

} // namespace korvath
