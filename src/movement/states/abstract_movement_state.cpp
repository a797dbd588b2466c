#include "movement/states/abstract_movement_state.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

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
    // On his feet where they were, unless he would stand in something there, as under a ledge or by
    // a block that he passed lying along the wall: then round his middle, which was clear.
    const Vec3 beside = transform.Position() + wallNormal * body.Radius();
    const Vec3 aroundMiddle =
        body.ColliderCenter() - axis::Up * Distance(body.Position(), body.ColliderCenter());
    transform.SetPosition(unit.Detector().HasRoomToStand(beside, axis::Up) ? beside : aroundMiddle);
    transform.SetRotation(LookRotation(Horizontal(-wallNormal)));
    unit.Body().SetVelocity({});
}

void AbstractMovementState::OnUpdate() {
    const IUnitState& state = Unit().State();
    Move(state.MoveDirection, state.LookDirection, state.MoveSpeed);
}

SceneObject& AbstractMovementState::MainCamera() {
    return Camera::Main()->Object();
}

bool AbstractMovementState::TryStartClimbing() {
    const std::optional<RaycastHit> wall =
        Settings().EnableClimbing() ? Unit().Detector().HasWallForward() : std::nullopt;
    if (!wall || !HasRoomToClimb(*wall)) {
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
bool AbstractMovementState::HasRoomToClimb(const RaycastHit& wall) const {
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

bool AbstractMovementState::TryStartWallMove(float maxAngleToWall, float delay) {
    if (!Settings().EnableClimbing()) {
        return TryStartWallRunning(maxAngleToWall, delay);
    }
    // The stick itself, since the way asked for turns only as fast as the unit does: one who lets
    // go of a wall and pulls away would otherwise still be heading for it for a moment. A wall
    // ahead is taken hold of at once; one beside him is run along once he has pushed at it for
    // the delay, as is one ahead that leaves no room to climb.
    const Vec2 stick = Unit().State().StickDirection;
    if (!Unit().Has(attr::BlockAirControls) && IsSteeredAtWall(stick, maxAngleToWall) &&
        TryStartClimbing()) {
        _startWallRunDelay = 0.0f;
        return true;
    }
    if (!HasPushedAtWall(stick, maxAngleToWall, delay) || !Settings().EnableWallRunning()) {
        return false;
    }
    Attributes().TryApply(attr::BeginWallRunning);
    return true;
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
