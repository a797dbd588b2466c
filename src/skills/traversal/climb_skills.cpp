#include "skills/traversal/climb_skills.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "movement/states/abstract_movement_state.h"
#include "presentation/animator/unit_ik.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"

namespace korvath {
namespace {

constexpr float wallGap = 0.2f;

/// Carries the body to a pose, through anything in the way. `eachFrame` may be empty.
Routine Glide(Handle<SceneObject> body, Vec3 position, Quat rotation, float duration,
              std::function<void()> eachFrame = {}) {
    const Vec3 startPosition = body->Position();
    const Quat startRotation = body->Rotation();
    for (float time = 0.0f; time < duration;) {
        if (eachFrame) {
            eachFrame();
        }
        time += Time::Delta();
        body->SetPositionAndRotation(Lerp(startPosition, position, time / duration),
                                     Slerp(startRotation, rotation, time / duration));
        co_await NextFrame();
    }
}

/// The same by way of `corner`, in two straight legs, so as to go round an edge rather than
/// through it. The body turns all the way, at one pace.
Routine GlideBy(Handle<SceneObject> body, Vec3 corner, Vec3 position, Quat rotation, float duration,
                std::function<void()> eachFrame = {}) {
    const float first = Distance(body->Position(), corner);
    const float share = first / std::max(first + Distance(corner, position), 1e-5f);
    co_await Glide(body, corner, Slerp(body->Rotation(), rotation, share), duration * share,
                   eachFrame);
    co_await Glide(body, position, rotation, duration * (1.0f - share), eachFrame);
}

/// Whether the body, glided as GlideBy does, ends clear of every wall and keeps its middle clear on
/// the way, tried at a few points of each leg. Hands and feet may brush a ledge as they pass it.
bool IsWayClear(IUnit& unit, Vec3 corner, Vec3 position, Quat rotation) {
    constexpr int pointsInALeg = 6;
    const IUnitBody& body = unit.Body();
    const Vec3 start = body.Position();
    const Quat startRotation = body.Transform().Rotation();
    const float middle = Distance(start, body.ColliderCenter());
    const QueryFilter solids(unit.Movement().Settings().CollisionLayer(), Triggers::Ignore);
    const auto isClear = [&](Vec3 at, Quat turn) {
        return Physics::OverlapSphere(at + turn * axis::Up * middle, body.Radius() * 0.5f, solids)
            .empty();
    };
    const float first = Distance(start, corner);
    const float share = first / std::max(first + Distance(corner, position), 1e-5f);
    const Quat atCorner = Slerp(startRotation, rotation, share);
    for (int point = 1; point <= pointsInALeg; ++point) {
        const float t = static_cast<float>(point) / pointsInALeg;
        if (!isClear(Lerp(start, corner, t), Slerp(startRotation, atCorner, t)) ||
            !isClear(Lerp(corner, position, t), Slerp(atCorner, rotation, t))) {
            return false;
        }
    }
    return unit.Detector().HasRoomToStand(position, rotation * axis::Up);
}

} // namespace

void BeginClimbSkill::OnSkillComplete() {
    _unit.Attributes().TryApply(attr::Climbing);
    _unit.Attributes().TryRemove(attr::BeginClimbing);
}

void BeginClimbSkill::OnInterrupt() {
    _unit.Attributes().TryRemove(attr::BeginClimbing);
    _unit.Animator().SetIsClimbing(false);
}

Routine BeginClimbSkill::SkillSequence() {
    const std::optional<RaycastHit> wall = _unit.Detector().HasWallForward();
    if (!wall) {
        Interrupt();
        co_return;
    }
    _unit.Animator().SetIsClimbing(true);
    _unit.Animator().SetClimbSpeed(0.11f);
    co_await Glide(_body.Transform(), wall->point + wall->normal * wallGap,
                   LookRotation(axis::Up, wall->normal), _data.transitionDuration);
    SkillComplete();
}

void ClimbOnRoofSkill::InitializeParameters(const SkillArguments& args) {
    _transition = std::any_cast<ClimbTransition>(args.at(0));
}

void ClimbOnRoofSkill::OnUse() {
    _body.SetGravity(false);
    _unit.Animator().IK().FreeAllPositions();
    StartSkillSequence();
}

void ClimbOnRoofSkill::OnSkillComplete() {
    EndClimb();
    _unit.Attributes().TryRemove(attr::FacingToWall);
}

void ClimbOnRoofSkill::OnInterrupt() {
    EndClimb();
}

Routine ClimbOnRoofSkill::SkillSequence() {
    const Vec3 edge = _transition.edgePosition;
    const Vec3 inwards = Normalized(_transition.floorHit.point - edge);
    const Quat upright = LookRotation(inwards, _transition.floorHit.normal);
    co_await EndOfFrame();

    // Up beside the wall until level with the roof, then in over it; where that would take him
    // into something that stands on the roof or over the edge, he lets go instead.
    const Vec3 end = edge - upright * _data.bodyOffset;
    const Vec3 start = _body.Position();
    const Vec3 level = start + _transition.floorHit.normal *
                                   std::max(Dot(end - start, _transition.floorHit.normal), 0.0f);
    if (!IsWayClear(_unit, level, end, upright)) {
        StandUpBesideWall(_unit, _body.Transform().Up());
        Interrupt();
        co_return;
    }
    const Vec3 grip = edge + inwards * _data.handsForwardOffset;
    const Vec3 spread = upright * axis::Right * _data.handsSideOffset;
    _unit.Animator().IK().SetEnable(true);
    PutHand(IkGoal::LeftHand, grip - spread);
    PutHand(IkGoal::RightHand, grip + spread);
    const float clipDuration = _unit.Animator().SetTrigger(_data.climbTrigger);
    _body.SetColliderSize(_data.CharacterControllerConfig);
    co_await GlideBy(_body.Transform(), level, end, upright, _data.transitionDuration);
    _body.SetColliderSize(_data.CharacterControllerConfig);
    co_await Seconds(clipDuration - _data.transitionDuration);
    SkillComplete();
}

void ClimbOnRoofSkill::PutHand(IkGoal hand, Vec3 position) {
    IKPositionConstraint& constraint = _unit.Animator().IK().GetPosition(hand);
    constraint.SetPosition(position);
    constraint.SetWeight(1.0f, _data.transitionDuration);
}

void ClimbOnRoofSkill::EndClimb() {
    _unit.Attributes().TryRemove(attr::Climbing);
    IUnitIK& ik = _unit.Animator().IK();
    ik.FreeAllPositions();
    ik.SetEnable(false);
    _body.SetGravity(true);
}

void ClimbOnSurfaceSkill::InitializeParameters(const SkillArguments& args) {
    _transition = std::any_cast<ClimbTransition>(args.at(0));
}

void ClimbOnSurfaceSkill::OnUse() {
    _body.SetGravity(false);
    _unit.Animator().SetIsClimbing(true);
    _unit.Animator().IK().SetEnable(true);
    RegisterAnimatorEvents();
    StartSkillSequence();
}

// The climbing state takes the climber on from the new wall. A unit that no longer climbs has
// no such state to come back to, so the skill lets it go itself.
void ClimbOnSurfaceSkill::OnSkillComplete() {
    UnregisterAnimatorEvents();
    if (!_unit.Has(attr::Climbing)) {
        LetGo();
    }
}

// The climbing state has been left for this skill, so nobody else would let the climber fall.
void ClimbOnSurfaceSkill::OnInterrupt() {
    UnregisterAnimatorEvents();
    _unit.Attributes().TryRemove(attr::Climbing);
    LetGo();
}

void ClimbOnSurfaceSkill::LetGo() {
    _body.SetGravity(true);
    _unit.Animator().SetIsClimbing(false);
    _unit.Animator().IK().SetEnable(false);
}

Routine ClimbOnSurfaceSkill::SkillSequence() {
    co_await NextFrame();
    const auto keepClimbing = [this] {
        _unit.Animator().SetClimbSpeed(std::min(_data.animationSpeed, 1.0f));
    };
    _unit.Animator().SetIsClimbing(true);
    keepClimbing();
    const RaycastHit& surface = _transition.floorHit;
    SceneObject& transform = _body.Transform();
    const Vec3 wall = transform.Up();
    const Vec3 onwards = FromToRotation(wall, surface.normal) * _body.Forward();
    // Off the new surface by the gap that a climb begins with; on it, the body would be half in it.
    const Vec3 end = surface.point + (onwards + surface.normal) * wallGap;
    const Quat endRotation = LookRotation(onwards, surface.normal);
    _unit.Animator().ToggleTrigger("ForceClimbing");

    // Along the old wall until as far off the new one as the end, then onto it.
    const Vec3 start = transform.Position();
    const Vec3 along = Normalized(ProjectOnPlane(surface.normal, wall));
    const float approach = Dot(along, surface.normal);
    const float shortfall = Dot(end - start, surface.normal);
    const Vec3 corner =
        approach > 0.1f && shortfall > 0.0f ? start + along * (shortfall / approach) : start;
    // A surface that only goes on into another wall, as where two blocks meet, is let go of.
    if (!IsWayClear(_unit, corner, end, endRotation)) {
        StandUpBesideWall(_unit, _body.Transform().Up());
        Interrupt();
        co_return;
    }
    co_await GlideBy(_body.Transform(), corner, end, endRotation, _data.transitionDuration,
                     keepClimbing);
    SkillComplete();
}

void ClimbOnSurfaceSkill::AnimatorEventsListener(std::string_view eventName) {
    IUnitIK& ik = _unit.Animator().IK();
    for (const auto& [limb, event] : _transition.attachEvents) {
        if (event == eventName && (limb == IkGoal::LeftHand || limb == IkGoal::RightHand)) {
            ik.GetPosition(limb).SetWeight(_data.ikPower, _data.attachDuration);
            ik.GetPosition(limb).SetPosition(_unit.Detector().ClimbBonePosition(limb));
        }
    }
    for (const auto& [limb, event] : _transition.freeEvents) {
        if (event == eventName) {
            ik.GetPosition(limb).SetWeight(0.0f, _data.freeDuration);
        }
    }
}

Owned<IActiveSkill> BeginClimbSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<BeginClimbSkill>(*this, unit, container);
}

Owned<IActiveSkill> ClimbOnRoofSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<ClimbOnRoofSkill>(*this, unit, container);
}

Owned<IActiveSkill> ClimbOnSurfaceSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<ClimbOnSurfaceSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(BeginClimbSkillModel) {
    type.Field("transitionDuration", &Self::transitionDuration);
}

KORVATH_DESCRIBE(ClimbOnRoofSkillModel) {
    type.Field("climbTrigger", &Self::climbTrigger)
        .Field("CharacterControllerConfig", &Self::CharacterControllerConfig)
        .Field("transitionDuration", &Self::transitionDuration)
        .Field("handsSideOffset", &Self::handsSideOffset)
        .Field("handsForwardOffset", &Self::handsForwardOffset)
        .Field("bodyOffset", &Self::bodyOffset);
}

KORVATH_DESCRIBE(ClimbOnSurfaceSkillModel) {
    type.Field("transitionDuration", &Self::transitionDuration)
        .Field("animationSpeed", &Self::animationSpeed)
        .Field("attachDuration", &Self::attachDuration)
        .Field("freeDuration", &Self::freeDuration)
        .Field("ikPower", &Self::ikPower);
}

} // namespace korvath
