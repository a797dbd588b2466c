#include "movement/states/climbing_states.h"

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "movement/states/wall_run_camera.h"
#include "presentation/animator/unit_ik.h"
#include "units/contracts/skill_models.h"
#include "units/unit_events.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

/// Of the unit's pace, how fast the climbing clip's hands and feet go up the wall at its own speed.
constexpr float clipPaceShare = 0.2f;
constexpr float maxRoofSlope = 30.0f;
constexpr float smallestStep = 0.01f;

} // namespace

void BeginClimbingMovementState::Enter() {
    if (!Skills().Use(_settings.beginClimbSkill.Get()).IsUsed()) {
        Attributes().TryRemove(attr::BeginClimbing);
    }
}

// A skill that starts in the very frame that he takes hold, as a swing pressed just then, takes him
// off the wall, as it would from the climb; else he would hang there with it, going nowhere.
void BeginClimbingMovementState::Exit() {
    if (Unit().State().IsClimbing() && HasActiveSkills(Unit()) && !HasActiveReactions(Unit())) {
        Log::Info("Stop climb reason: taken off as he took hold");
        Attributes().TryRemove(attr::Climbing);
        Attributes().TryRemove(attr::FacingToWall);
        Animator().SetIsClimbing(false);
        StandUpBesideWall(Unit(), Body().Transform().Up());
    }
}

bool BeginClimbingMovementState::IsAvailable() const {
    const IUnitState& state = Unit().State();
    return !HasActiveReactions(Unit()) && !state.IsClimbing() && state.PrepareForClimbing();
}

bool ClimbTransitionsMovementState::IsAvailable() const {
    return Unit().State().IsClimbing() && HasActiveSkills(Unit());
}

ClimbingMovementState::ClimbingMovementState(IUnit& unit, ICameraManager& cameraManager,
                                             const ClimbMoveStateSettings& settings)
    : AbstractMovementState(unit), _cameraManager(cameraManager), _settings(settings),
      _stickInput(unit.Events().Subscribe<StickInputSignal>(
          [this](const StickInputSignal& signal) { _stick = signal.Direction; })) {}

void ClimbingMovementState::Enter() {
    _isHolding = false;
    _heldFor = 0.0f;
    _asideFor = 0.0f;
    _sidesTried = 0;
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

// A centred stick still asks for the unit's pace, but for no direction. The stick is read on the
// wall, whichever way the camera looks: round a corner it may look along the wall just left.
void ClimbingMovementState::Move(Vec2, Vec2 lookDirection, float speed) {
    Vec3 direction = OnTheWall(_stick.value_or(Vec2(0.0f)), lookDirection);
    if (IsZero(direction)) {
        speed = 0.0f;
        _heldFor = 0.0f;
        _asideFor = 0.0f;
    }
    // The clip keeps up with the body, so that each hand is set on the wall where it is reached.
    Animator().SetClimbSpeed(std::min(speed, 1.0f) * _settings.climbSpeedShare / clipPaceShare);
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
    if (_asideFor > 0.0f) {
        _asideFor -= Time::Delta();
        const Vec3 intoWall = Normalized(Horizontal(-Body().Transform().Up()));
        direction = Vec3(intoWall.z, 0.0f, -intoWall.x) * _asideSide;
    }
    Body().SetVelocity(ClimbVelocity(speed * _settings.climbSpeedShare, direction));
    const Vec3 start = Body().Position();
    Body().ApplyVelocity(Time::Delta());
    if (Unit().State().IsClimbing() && !HasActiveSkills(Unit())) {
        NoticeBeingHeld(start, Length(Body().Velocity()) * Time::Scale() * Time::Delta());
    }
}

// Something that no probe sees may hold the body fast, as a sign overhead that only the rim of his
// shoulder meets: he climbs aside along the wall, to one side and then the other, and lets go
// only when neither way is free.
void ClimbingMovementState::NoticeBeingHeld(Vec3 start, float asked) {
    const bool isHeld = asked > 0.0f && Distance(Body().Position(), start) < 0.1f * asked;
    _heldFor = isHeld ? _heldFor + Time::Delta() : 0.0f;
    if (_heldFor < _settings.heldFastDuration) {
        if (_asideFor <= 0.0f && !isHeld) {
            _sidesTried = 0;
        }
        return;
    }
    _heldFor = 0.0f;
    if (!GoAside()) {
        StopClimbing("held fast");
    }
}

bool ClimbingMovementState::GoAside() {
    if (++_sidesTried > 2) {
        _asideFor = 0.0f;
        _sidesTried = 0;
        return false;
    }
    _asideSide = _sidesTried == 1 ? 1.0f : -1.0f;
    _asideFor = _settings.climbAsideDuration;
    return true;
}

// As the way of the stick is turned for one who faces the camera's way, with the wall ahead; a unit
// steered by anything but the player's stick goes the way it is asked to look.
Vec3 ClimbingMovementState::OnTheWall(Vec2 stick, Vec2 lookDirection) const {
    const Vec3 intoWall = -Horizontal(Body().Transform().Up());
    if (!_stick || IsZero(intoWall)) {
        return FromGroundPlane(lookDirection);
    }
    if (IsZero(stick)) {
        return {};
    }
    const Vec3 ahead = Normalized(intoWall);
    const Vec3 right(ahead.z, 0.0f, -ahead.x);
    const Vec2 way = Normalized(stick);
    return ahead * way.y + right * way.x;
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
    if (!IsZero(direction) && Length(heading) < _settings.smallestWayShare * Length(direction)) {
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
        float step = Dot(ahead->point - wall->point, wall->normal);
        const Collider* stepFace = ahead->collider.Get();
        bool isPropAtHead = false;
        // His head reaches past the probe: a jut that it would meet first is a step too.
        if (std::abs(step) <= smallestStep) {
            if (const std::optional<RaycastHit> jut = JutAtHead()) {
                const float jutStep = Dot(jut->point - wall->point, wall->normal);
                if (jutStep > step) {
                    step = jutStep;
                    stepFace = jut->collider.Get();
                    isPropAtHead = jut->collider->Object().GetLayer() == UnitUtils::StageLayer();
                }
            }
        }
        // The wall goes on behind a sign or a box set on it that stands out too far to climb
        // over: he climbs aside round it, one way and then the other, as when held fast, rather
        // than let go below it only to take hold of the wall again where he fell. A step of the
        // wall itself that is too high still ends the climb.
        const bool isHighStep =
            std::abs(step) > std::max(_settings.maxClimbEdgeHeight, smallestStep);
        if (isHighStep && isPropAtHead && _asideFor > 0.0f) {
            // Still turning from it as he goes aside, he looks up at what he is going round.
            step = 0.0f;
        } else if (isHighStep && isPropAtHead && GoAside()) {
            return {};
        } else if (isHighStep) {
            StopClimbing(
                fmt::format("high edge {}, {}", std::abs(step), wall->collider->Object().Name()));
            return {};
        }
        // The probe ahead finds the wall going on, yet the body meets something first, as a block
        // that juts out beside the wall further than the probe starts: a wall in front. A step
        // that he follows is no such block, but one beside it still is, as in a corner where a
        // board runs into the next block: there he would only be pushed off the wall, going
        // nowhere.
        const std::optional<RaycastHit> blocker = BlockerAhead(heading, speed);
        if (blocker && (std::abs(step) <= smallestStep || blocker->collider.Get() != stepFace)) {
            StopClimbing("wall forward " + blocker->collider->Object().Name());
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

std::optional<RaycastHit> ClimbingMovementState::BlockerAhead(Vec3 heading, float speed) const {
    if (IsZero(heading)) {
        return std::nullopt;
    }
    const Vec3 way = Normalized(heading);
    const CharacterController& body = Body().CharacterController();
    const std::optional<RaycastHit> hit = Physics::Cast(
        body.Shape(), way, body.skinWidth + _settings.blockedReach + speed * Time::Delta(),
        {Settings().CollisionLayer(), Triggers::Ignore});
    // The edge of a shallow board that he brushes turns him round it; only a face square to
    // his way stops him.
    if (hit && Dot(hit->normal, -way) >= _settings.squarelyBlockedCosine) {
        return hit;
    }
    return std::nullopt;
}

std::optional<RaycastHit> ClimbingMovementState::JutAtHead() const {
    const SceneObject& transform = Body().Transform();
    const float radius = Body().Radius();
    const Vec3 aboveHead = transform.Position() +
                           transform.Up() * (_settings.headJutProbeOut * radius) +
                           transform.Forward() * (Body().Height() + radius);
    return Unit().Detector().HasHit({aboveHead, -transform.Up()},
                                    _settings.headJutProbeLength * radius,
                                    Settings().WalkableLayer());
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
