#include "movement/states/climbing_states.h"

#include "engine/core/log.h"
#include "movement/states/wall_run_camera.h"
#include "presentation/animator/unit_ik.h"
#include "units/contracts/skill_models.h"

namespace korvath {
namespace {

constexpr float climbSpeedShare = 0.2f;
constexpr float maxRoofSlope = 30.0f;
constexpr float smallestStep = 0.01f;
/// Of the stick's way, what must be left once a way down the wall is dropped.
constexpr float smallestWay = 0.35f;

} // namespace

void BeginClimbingMovementState::Enter() {
    if (!Skills().Use(_settings.beginClimbSkill.Get()).IsUsed()) {
        Attributes().TryRemove(attr::BeginClimbing);
    }
}

bool BeginClimbingMovementState::IsAvailable() const {
    const IUnitState& state = Unit().State();
    return !HasActiveReactions(Unit()) && !state.IsClimbing() && state.PrepareForClimbing();
}

bool ClimbTransitionsMovementState::IsAvailable() const {
    return Unit().State().IsClimbing() && HasActiveSkills(Unit());
}

void ClimbingMovementState::Enter() {
    _isHolding = false;
    Body().SetGravity(false);
    Animator().SetIsClimbing(true);
    Animator().IK().SetEnable(true);
    Animator().IK().LookDirection().SetWeight(0.0f);
    _animationEvents = Animator().AnimationEvent().Subscribe(
        [this](std::string_view name) { HandleAnimationEvent(name); });
    _wallNormal = Body().Transform().Up();
    WallRunCamera::Begin(_cameraManager, _wallNormal);
}

void ClimbingMovementState::Exit() {
    _animationEvents.Reset();
    Animator().SetIsClimbing(false);
    // The skill that carries him over the edge has already taken the body and the hands: this
    // state is left a frame after it began. A turn onto a new surface climbs on in its own clip.
    if (IsCarriedOverAnEdge()) {
        return;
    }
    if (Unit().State().IsClimbing()) {
        StopClimbing("let go");
    }
    // Else he would fall with his head to the wall, and be taken for standing on it.
    StandUpBesideWall(Unit(), _wallNormal);
    Attributes().TryRemove(attr::FacingToWall);
    WallRunCamera::End(_cameraManager);
    Body().SetGravity(true);
    IUnitIK& ik = Animator().IK();
    ik.SetEnable(false);
    ik.LookDirection().SetWeight(0.0f);
    ik.FreeAllPositions();
}

bool ClimbingMovementState::IsAvailable() const {
    return !HasActiveReactions(Unit()) && !HasActiveSkills(Unit()) && Unit().CanMove() &&
           Unit().State().IsClimbing();
}

// A hit, death or any other skill takes the climber off the wall; so does a climb that ends.
bool ClimbingMovementState::IsCarriedOverAnEdge() const {
    const Handle<IActiveSkill> skill = Skills().ActiveSkill();
    return skill && Unit().State().IsClimbing() && !HasActiveReactions(Unit()) &&
           (skill.Get() == &Skills().Get(_settings.climbOnRoofSkill.Get()) ||
            skill.Get() == &Skills().Get(_settings.climbOnSurfaceSkill.Get()));
}

void ClimbingMovementState::StopClimbing(std::string_view reason) {
    Log::Info("Stop climb reason: {}", reason);
    Attributes().TryRemove(attr::Climbing);
}

// A centred stick still asks for the unit's pace, but for no direction.
void ClimbingMovementState::Move(Vec2, Vec2 lookDirection, float speed) {
    if (IsZero(lookDirection)) {
        speed = 0.0f;
    }
    Animator().SetClimbSpeed(std::min(speed, 1.0f));
    if (speed == 0.0f) {
        // Once, as he stops: a blend begun again in every frame would never leave its start.
        if (!std::exchange(_isHolding, true)) {
            for (const IkGoal limb :
                 {IkGoal::LeftFoot, IkGoal::LeftHand, IkGoal::RightFoot, IkGoal::RightHand}) {
                Attach(limb, 1.0f);
            }
        }
        return;
    }
    _isHolding = false;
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
    _wallNormal = wall->normal;

    SceneObject& transform = Body().Transform();
    Vec3 heading = FromToRotation(wall->normal, axis::Down) * direction;
    // Climbers go up and along. A way down the wall would take the climber head first into the
    // ground, so its downward part is dropped; a stick pulled straight back lets go instead.
    const Vec3 wallUp = Normalized(ProjectOnPlane(axis::Up, wall->normal));
    heading -= wallUp * std::min(Dot(heading, wallUp), 0.0f);
    if (!IsZero(direction) && Length(heading) < smallestWay * Length(direction)) {
        StopClimbing("pulled off the wall");
        return {};
    }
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
