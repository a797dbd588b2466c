#include "movement/states/abstract_movement_state.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "units/unit_events.h"

namespace korvath {

bool HasActiveSkills(const IUnit& unit) {
    return unit.CombatManager().ActiveSkills().HasActive();
}

bool HasActiveReactions(const IUnit& unit) {
    return unit.CombatManager().ReactionManager().HasActive();
}

void StandUpBesideWall(IUnit& unit, Vec3 wallNormal) {
    SceneObject& transform = unit.Transform();
    const IUnitBody& body = unit.Body();
    // On his feet where they were; should that put him in something, as under a ledge, the
    // character controller sets him out of it.
    transform.SetPositionAndRotation(transform.Position() + wallNormal * body.Radius(),
                                     LookRotation(Horizontal(-wallNormal)));
    unit.Body().SetVelocity({});
}

AbstractMovementState::AbstractMovementState(IUnit& unit)
    : _unit(unit), _stickInput(unit.Events().Subscribe<StickInputSignal>(
                       [this](const StickInputSignal& signal) { _rawStick = signal.Direction; })) {}

void AbstractMovementState::OnUpdate() {
    const IUnitState& state = Unit().State();
    Move(state.MoveDirection, state.LookDirection, state.MoveSpeed);
}

SceneObject& AbstractMovementState::MainCamera() {
    return Camera::Main()->Object();
}

bool AbstractMovementState::TryStartClimbing(const BeginClimbMoveStateSettings& grab) {
    const std::optional<RaycastHit> wall =
        Settings().EnableClimbing() ? Unit().Detector().HasWallForward() : std::nullopt;
    if (!wall || !HasRoomToClimb(*wall, grab.followedStepDepth)) {
        Attributes().TryRemove(attr::FacingToWall);
        return false;
    }
    Attributes().TryApply(attr::FacingToWall);
    Attributes().TryApply(attr::BeginClimbing);
    Body().SetVelocity({});
    return true;
}

// On a wall the body stands out from it, as far as it stands up from the ground now; in a gap
// narrower than that it would be in the wall behind, and halfway onto the wall in a corner's.
bool AbstractMovementState::HasRoomToClimb(const RaycastHit& wall, float followedStep) const {
    constexpr float wallGap = 0.2f;
    const IUnitBody& body = Body();
    const float height = Distance(body.Position(), body.ColliderCenter());
    const Vec3 foot = wall.point + wall.normal * wallGap;
    const QueryFilter solids(Settings().WalkableLayer() | LayerMask::Of({"AreaCollider"}),
                             Triggers::Ignore);
    for (const Vec3& out : {wall.normal, Normalized(wall.normal + body.Transform().Up())}) {
        if (!Physics::OverlapSphere(foot + out * height, body.Radius() * 0.9f, solids).empty()) {
            return false;
        }
    }
    // Taking hold lifts him until his feet are where the wall was met; from there his body lies
    // up the wall as far as he stands tall. A step out of the wall no deeper than he follows as he
    // climbs leaves him room, while a ledge or a balcony over him would have him inside it.
    const float bodyDepth = wallGap + 2.0f * body.Radius();
    const float bandRadius = 0.5f * (bodyDepth - followedStep);
    const Vec3 alongWall = ProjectOnPlane(axis::Up, wall.normal);
    const Vec3 wallUp = IsZero(alongWall) ? body.Transform().Forward() : Normalized(alongWall);
    const Vec3 spine = wall.point + wall.normal * (followedStep + bandRadius);
    const int pointsUpTheWall = static_cast<int>(std::ceil(body.Height() / bandRadius));
    for (int point = 0; point <= pointsUpTheWall; ++point) {
        const float up = Lerp(bandRadius, body.Height() - bandRadius,
                              static_cast<float>(point) / pointsUpTheWall);
        if (!Physics::OverlapSphere(spine + wallUp * up, bandRadius, solids).empty()) {
            return false;
        }
    }
    // On the way there he turns onto the wall, and his middle swings through a corner's other wall.
    constexpr int pointsOnTheWay = 6;
    const Quat onWall = LookRotation(axis::Up, wall.normal);
    for (int point = 1; point < pointsOnTheWay; ++point) {
        const float t = static_cast<float>(point) / pointsOnTheWay;
        const Vec3 middle = Lerp(body.Position(), foot, t) +
                            Slerp(body.Transform().Rotation(), onWall, t) * axis::Up * height;
        if (!Physics::OverlapSphere(middle, body.Radius() * 0.5f, solids).empty()) {
            return false;
        }
    }
    return true;
}

bool AbstractMovementState::TryStartWallRunning(float maxAngleToWall, float delay) {
    if (!Settings().EnableWallRunning() ||
        !HasPushedAtWall(Unit().State().MoveDirection, maxAngleToWall, delay)) {
        return false;
    }
    Attributes().TryApply(attr::BeginWallRunning);
    return true;
}

bool AbstractMovementState::TryStartWallMove(float maxAngleToWall, float delay,
                                             const BeginClimbMoveStateSettings& grab) {
    if (!Settings().EnableClimbing()) {
        return TryStartWallRunning(maxAngleToWall, delay);
    }
    // The stick itself, since the way asked for turns only as fast as the unit does: one who lets
    // go of a wall and pulls away would otherwise still be heading for it for a moment.
    const Vec2 stick = Unit().State().StickDirection;
    if (IsPushingToGrab(stick, grab)) {
        // The push must last: one that stopped, if only for a frame, begins again.
        if (Time::Now() - _lastGrabPushAt > 1.5f * Time::Delta()) {
            _grabDelay = 0.0f;
        }
        _lastGrabPushAt = Time::Now();
        // A push this square, up on the stick, is a climb, never a run up the wall. Where he
        // cannot take hold, as under a balcony or with the stick held to the side, it runs up the
        // wall as any square push does for a hero who does not climb.
        const std::optional<RaycastHit> wall = Unit().Detector().HasWallForward();
        if (IsStickUp(grab.maxGrabStickAngle) && wall &&
            HasRoomToClimb(*wall, grab.followedStepDepth)) {
            _startWallRunDelay = 0.0f;
            _grabDelay += Time::Delta();
            if (_grabDelay < grab.grabHoldDuration || !TryStartClimbing(grab)) {
                return false;
            }
            _grabDelay = 0.0f;
            return true;
        }
    }
    _grabDelay = 0.0f;
    if (!HasPushedAtWall(stick, maxAngleToWall, delay) || !Settings().EnableWallRunning()) {
        return false;
    }
    Attributes().TryApply(attr::BeginWallRunning);
    return true;
}

bool AbstractMovementState::IsPushingToGrab(Vec2 stick,
                                            const BeginClimbMoveStateSettings& grab) const {
    const Vec3 backwards = -FromGroundPlane(stick);
    if (IsZero(backwards) || Unit().Has(attr::BlockAirControls)) {
        return false;
    }
    const std::optional<RaycastHit> wall = Unit().Detector().HasWallForward();
    if (!wall || std::abs(wall->normal.y) > grab.steepestWallNormalY) {
        return false;
    }
    const Vec3 normal = Normalized(Horizontal(wall->normal));
    // A runner who pushes a little off square slides along the wall about as fast as one who
    // passes it: on his feet he passes it only when he goes along it faster than such a push takes
    // him. In the air, what carries him along it is a swing or a leap.
    const Vec3 velocity = Horizontal(Body().Velocity());
    const float alongWall = Length(velocity - normal * Dot(velocity, normal));
    const float slide = Unit().State().IsOnGround()
                            ? Length(velocity) * std::sin(grab.maxGrabAngle * DegreesToRadians)
                            : 0.0f;
    return Angle(Normalized(backwards), normal) <= grab.maxGrabAngle &&
           alongWall <= std::max(grab.passingSpeed, slide);
}

bool AbstractMovementState::IsStickUp(float maxStickAngle) const {
    if (!_rawStick) {
        return true;
    }
    return !IsZero(*_rawStick) &&
           std::atan2(std::abs(_rawStick->x), _rawStick->y) <= maxStickAngle * DegreesToRadians;
}

bool AbstractMovementState::HasPushedAtWall(Vec2 direction, float maxAngleToWall, float delay) {
    // Without the second test, a jump off a wall would end on that wall in its first frame.
    if (Unit().Has(attr::BlockAirControls) || !IsSteeredAtWall(direction, maxAngleToWall)) {
        _startWallRunDelay = 0.0f;
        return false;
    }
    _startWallRunDelay += Time::Delta();
    if (_startWallRunDelay < delay) {
        return false;
    }
    _startWallRunDelay = 0.0f;
    return true;
}

void AbstractMovementState::ClearLocomotion() {
    MovementUtility::RemoveMovingAttribute(Unit().State());
    if (Unit().HasAnimator()) {
        Animator().SetMovementSpeed(0.0f);
        Animator().SetMovementDirection({});
        Animator().SetTurnSpeed(0.0f);
    }
}

namespace {
constexpr float settlingSpeed = 8.0f;
}

void AbstractMovementState::SettleOnGround() {
    if (Body().Gravity()) {
        Body().Move(axis::Down * settlingSpeed * Time::Delta());
    }
}

void AbstractMovementState::ApplyVelocityAndSettle() {
    IUnitBody& body = Body();
    // A body at rest moves by nothing, which changes nothing unless it stands inside something.
    // The settling move looks for that first, and then it alone does the work of both.
    const bool isStill = body.Velocity() * Time::Scale() * Time::Delta() == Vec3(0.0f);
    if (isStill && body.Gravity() &&
        body.CharacterController().MoveIfClear(axis::Down * settlingSpeed * Time::Delta())) {
        return;
    }
    body.ApplyVelocity(Time::Delta());
    SettleOnGround();
}

bool AbstractMovementState::IsSteeredAtWall(Vec2 direction, float maxAngleToWall) const {
    const Vec3 backwards = -FromGroundPlane(direction);
    if (IsZero(backwards)) {
        return false;
    }
    const std::optional<RaycastHit> wall = Unit().Detector().IsAvailableWallRunning();
    return wall && Dot(backwards, wall->normal) >= 0.0f &&
           Angle(backwards, wall->normal) <= maxAngleToWall;
}

} // namespace korvath
