#include "movement/states/climbing_states.h"

#include "engine/core/log.h"
#include "presentation/animator/unit_ik.h"
#include "units/contracts/skill_models.h"

namespace korvath {
namespace {

constexpr float climbSpeedShare = 0.2f;
constexpr float maxRoofSlope = 30.0f;
constexpr float smallestStep = 0.01f;

} // namespace

void BeginClimbingMovementState::Enter() {
    Skills().Use(_settings.beginClimbSkill.Get());
}

bool BeginClimbingMovementState::IsAvailable() const {
    const IUnitState& state = Unit().State();
    return !HasActiveReactions(Unit()) && !state.IsClimbing() && state.PrepareForClimbing();
}

bool ClimbTransitionsMovementState::IsAvailable() const {
    return Unit().State().IsClimbing() && HasActiveSkills(Unit());
}

void ClimbingMovementState::Enter() {
    Body().SetGravity(false);
    Animator().SetIsClimbing(true);
    Animator().IK().SetEnable(true);
    Animator().IK().LookDirection().SetWeight(0.0f);
    _animationEvents = Animator().AnimationEvent().Subscribe(
        [this](std::string_view name) { HandleAnimationEvent(name); });
}

void ClimbingMovementState::Exit() {
    _animationEvents.Reset();
    Body().SetGravity(true);
    Animator().SetIsClimbing(false);
    IUnitIK& ik = Animator().IK();
    ik.SetEnable(false);
    ik.LookDirection().SetWeight(0.0f);
    ik.FreeAllPositions();
}

bool ClimbingMovementState::IsAvailable() const {
    return !HasActiveReactions(Unit()) && !HasActiveSkills(Unit()) && Unit().CanMove() &&
           Unit().State().IsClimbing();
}

void ClimbingMovementState::StopClimbing(std::string_view reason) {
    Log::Info("Stop climb reason: {}", reason);
    Attributes().TryRemove(attr::Climbing);
}

void ClimbingMovementState::Move(Vec2, Vec2 lookDirection, float speed) {
    Animator().SetClimbSpeed(std::min(speed, 1.0f));
    if (speed == 0.0f) {
        for (const IkGoal limb :
             {IkGoal::LeftFoot, IkGoal::LeftHand, IkGoal::RightFoot, IkGoal::RightHand}) {
            Attach(limb, 1.0f);
        }
        return;
    }
    Body().SetVelocity(ClimbVelocity(speed * climbSpeedShare, FromGroundPlane(lookDirection)));
    Body().ApplyVelocity(Time::Delta());
}

void ClimbingMovementState::HandleAnimationEvent(std::string_view name) {
    for (const auto& [limb, event] : _settings.attachEvents) {
        if (event == name) {
            Attach(limb, _settings.attachDuration);
        }
    }
    for (const auto& [limb, event] : _settings.freeEvents) {
        if (event == name) {
            Animator().IK().GetPosition(limb).SetWeight(0.0f, _settings.freeDuration);
        }
    }
}

void ClimbingMovementState::Attach(IkGoal goal, float duration) {
    IKPositionConstraint& limb = Animator().IK().GetPosition(goal);
    limb.SetWeight(_settings.ikPower, duration);
    limb.SetPosition(Unit().Detector().ClimbBonePosition(goal));
}

Vec3 ClimbingMovementState::ClimbVelocity(float speed, Vec3 direction) {
    const IObstaclesDetector& detector = Unit().Detector();
    const std::optional<RaycastHit> wall = detector.HasWallUnderBody();
    if (!wall) {
        Attributes().TryRemove(attr::FacingToWall);
        StopClimbing("not found wall under body");
        return {};
    }
    Attributes().TryApply(attr::FacingToWall);

    SceneObject& transform = Body().Transform();
    const Vec3 heading = FromToRotation(wall->normal, axis::Down) * direction;
    Animator().IK().LookDirection().SetPosition(transform.Position() + heading * 4.0f);
    const float maxTurn =
        IsZero(heading) ? 0.0f : Settings().Stats().rotateClimbAcceleration * Time::Delta();
    const Quat rotation =
        RotateTowards(transform.Rotation(), LookRotation(heading, wall->normal), maxTurn);

    Vec3 pull = -wall->normal * Distance(transform.Position(), wall->point);
    if (const std::optional<RaycastHit> ahead = detector.HasEdgeForwardClimbing()) {
        const float step = Dot(ahead->point - wall->point, wall->normal);
        if (std::abs(step) > std::max(_settings.maxClimbEdgeHeight, smallestStep)) {
            StopClimbing(
                fmt::format("high edge {}, {}", std::abs(step), wall->collider->Object().Name()));
            return {};
        }
        if (std::abs(step) > smallestStep) {
            pull = wall->normal * (1.1f * step);
        }
    } else if (const std::optional<RaycastHit> barrier = detector.HasWallForwardClimbing()) {
        StopClimbing("wall forward " + barrier->collider->Object().Name());
        return {};
    } else if (const auto surface = detector.HasSurfaceUnderEdge(wall->point)) {
        ClimbOverEdge(*surface);
    }
    transform.SetRotation(rotation);
    return pull + transform.Forward() * speed;
}

void ClimbingMovementState::ClimbOverEdge(const RaycastHit& surface) {
    const SceneObject& transform = Body().Transform();
    const Vec3 edge = surface.point + Project(transform.Position() - surface.point, transform.Up());
    const bool isRoof = Angle(axis::Up, surface.normal) <= maxRoofSlope;
    const auto& skill = isRoof ? _settings.climbOnRoofSkill : _settings.climbOnSurfaceSkill;
    Skills()
        .Get(skill.Get())
        .Use({ClimbTransition{edge, surface, _settings.attachEvents, _settings.freeEvents}});
}

} // namespace korvath
