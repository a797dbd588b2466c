#include "movement/detectors/obstacles_detector.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/debug_lines.h"
#include "movement/movement_utility.h"
#include "presentation/animator/unit_animator_utility.h"
#include "units/body/detector_area.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

/// Of a push at something low with a drop beyond it, how far off square it may be and still take
/// the body over it. Beyond this the push is mostly along it.
constexpr float brinkVaultMaxAngle = 15.0f;
/// How far beyond its far side, and how deep below its foot, ground is looked for.
constexpr float brinkReach = 1.0f;
constexpr float brinkDepth = 1.5f;
/// What stands this close across the way along it, facing that way within about 45 degrees,
/// leaves no room to slide.
constexpr float brinkSlideReach = 0.15f;
constexpr float brinkBlockedCosine = 0.7f;
/// How long the stick must have pointed the way that goes over, within the angle, before a push
/// takes the body over a drop. Keys are never let go on the same frame: running along the quay with
/// a key for the sea held beside the one for ahead, the one for ahead often comes up first, and for
/// a few frames the one left alone points at the railing, nearly square. It is every push of that
/// time that must have pointed so, not only the last: the stick swings round when a key goes up,
/// and on its way it may pass within the angle.
constexpr float brinkHeldSeconds = 0.25f;
constexpr float brinkHeldAngle = 15.0f;

} // namespace

std::optional<RaycastHit> ObstaclesDetector::HasHit(const Ray& ray, float rayLength,
                                                    LayerMask layerMask) const {
    return Physics::Raycast(ray, rayLength, {layerMask, Triggers::Ignore});
}

std::optional<RaycastHit> ObstaclesDetector::HasWallForward() const {
    return HasWallSide(Object().Forward());
}

std::optional<RaycastHit> ObstaclesDetector::HasWallUnderBody() const {
    return FindHit({Unit().Body().ColliderCenter(), -Object().Up()}, 6.0f, Color(1, 0, 0));
}

std::optional<RaycastHit> ObstaclesDetector::HasWallForwardClimbing() const {
    return FindHit({Unit().Body().ColliderCenter(), Object().Forward()},
                   settings.detectEgdeDistance + 1.0f, Color(1, 0, 1));
}

std::optional<RaycastHit> ObstaclesDetector::HasEdgeForwardClimbing() const {
    const SceneObject& body = Object();
    const Vec3 offset = body.Up() * 6.0f + body.Forward() * settings.detectEgdeDistance;
    return FindHit({body.Position() + offset * Radius(), -body.Up()}, settings.wallRayLength + 8.0f,
                   Color(0, 0, 1));
}

std::optional<RaycastHit> ObstaclesDetector::HasSurfaceUnderEdge(Vec3 currentWall) const {
    const SceneObject& body = Object();
    const Vec3 offset = body.Forward() * settings.detectEgdeDistance - body.Up();
    return FindHit({currentWall + offset * Radius(), -body.Forward()},
                   settings.wallRayLength + 8.0f, Color(1, 1, 0));
}

Vec3 ObstaclesDetector::ClimbBonePosition(IkGoal ikGoal) const {
    const Vec3 up = Object().Up();
    const Handle<SceneObject> bone =
        Unit().Animator().GetBone(UnitAnimatorUtility::GetBone(ikGoal));
    const Vec3 origin = bone->Position() + up * 2.0f * Radius();
    const auto wall = FindHit({origin, -up}, settings.wallRayLength + 6.0f, Color(0, 0, 1));
    if (!wall) {
        return origin;
    }
    const bool isFoot = ikGoal == IkGoal::LeftFoot || ikGoal == IkGoal::RightFoot;
    return wall->point +
           up * (isFoot ? settings.footsOnWallAttachOffset : settings.handsOnWallAttachOffset);
}

std::optional<RaycastHit> ObstaclesDetector::IsAvailableWallRunning() const {
    const SceneObject& body = Object();
    for (const Vec3& direction : {body.Forward(), -body.Right(), body.Right()}) {
        const std::optional<RaycastHit> wall = HasWallSide(direction);
        // A runner sticks out from the wall, and in a narrow gap would be put inside the other.
        if (!wall) {
            continue;
        }
        if (HasRoomToStand(wall->point, wall->normal)) {
            return wall;
        }
        if (const std::optional<RaycastHit> aside = BesideCorner(*wall, direction)) {
            return aside;
        }
        if (const std::optional<RaycastHit> above = AboveWhatStandsBefore(*wall, direction)) {
            return above;
        }
    }
    return std::nullopt;
}

// Something low before the wall, as a parapet or a bench with a narrow gap behind it, is where a
// runner lying out from the wall at his chest's height would be. A little higher up the same wall
// he lies over it.
std::optional<RaycastHit> ObstaclesDetector::AboveWhatStandsBefore(const RaycastHit& wall,
                                                                   Vec3 direction) const {
    const float step = 0.5f * Radius();
    const float origin = Unit().Body().Height() * settings.wallMinimalHeight;
    for (int steps = 1; steps <= 4; ++steps) {
        const float up = origin + step * static_cast<float>(steps);
        const std::optional<RaycastHit> higher =
            HasHit({Object().Position() + axis::Up * up, direction},
                   settings.wallRayLength * Radius(), settings.wallsLayer);
        if (higher && higher->collider == wall.collider &&
            Dot(higher->normal, wall.normal) > 0.99f &&
            HasRoomToStand(higher->point, higher->normal)) {
            return higher;
        }
    }
    return std::nullopt;
}

// In a corner the point met lies closer to the other wall than the runner's body is wide. A little
// way along the same wall, out of the corner, he stands clear of it.
std::optional<RaycastHit> ObstaclesDetector::BesideCorner(const RaycastHit& wall,
                                                          Vec3 direction) const {
    const Vec3 along = Normalized(Cross(axis::Up, wall.normal));
    const float step = 0.5f * Radius();
    const float origin = Unit().Body().Height() * settings.wallMinimalHeight;
    for (int steps = 1; steps <= 4; ++steps) {
        for (const Vec3& way : {along, -along}) {
            const Vec3 shift = way * (step * static_cast<float>(steps));
            const std::optional<RaycastHit> moved =
                HasHit({Object().Position() + axis::Up * origin + shift, direction},
                       settings.wallRayLength * Radius(), settings.wallsLayer);
            if (moved && moved->collider == wall.collider &&
                Dot(moved->normal, wall.normal) > 0.99f &&
                HasRoomToStand(moved->point, moved->normal)) {
                return moved;
            }
        }
    }
    return std::nullopt;
}

void ObstaclesDetector::OnEnable() {
    _pushes.clear();
    Unit().Body().CollisionEnterInvoked().Add(this, &ObstaclesDetector::CollidedWith);
}

void ObstaclesDetector::OnDisable() {
    Unit().Body().CollisionEnterInvoked().Remove(this, &ObstaclesDetector::CollidedWith);
}

void ObstaclesDetector::OnPhysicsStep() {
    const Vec2 stick = Unit().State().MoveDirection;
    const double now = Time::Now();
    _pushes.push_back({now, IsZero(stick) ? Vec3() : Normalized(FromGroundPlane(stick))});
    // The oldest kept is the last one from before the time looked back over, which stood until
    // the next.
    while (_pushes.size() > 1 && _pushes[1].first <= now - brinkHeldSeconds) {
        _pushes.pop_front();
    }
}

bool ObstaclesDetector::HasPushedThatWay(Vec3 direction) const {
    if (_pushes.empty() || _pushes.front().first > Time::Now() - brinkHeldSeconds) {
        return false;
    }
    const float within = std::cos(brinkHeldAngle * DegreesToRadians);
    return std::ranges::all_of(_pushes, [&](const std::pair<double, Vec3>& each) {
        return !IsZero(each.second) && Dot(each.second, direction) >= within;
    });
}

void ObstaclesDetector::CollidedWith(SceneObject& other) {
    const Handle<IUnitDetectorArea> area = other.Get<IUnitDetectorArea>();
    if (area && !IsStandingOn(other) && !IsBrushingTheBrink(other)) {
        area->UnitEntered(Unit());
    }
}

// The railing along the quay has the sea below it on the far side. One who runs along the quay a
// little into it means to go along it, and a vault would throw him over into the water; only a
// push nearly square at it takes him over. So does one that has nowhere to slide, as into the
// corner where two quays meet. Either must have been held a moment, the square one square all the
// while: one let go of, or swept past the sea, does not take him over. Where there is ground
// beyond, as round a planter or a table, what he runs into is vaulted from any side.
bool ObstaclesDetector::IsBrushingTheBrink(const SceneObject& other) const {
    const Handle<Collider> collider = other.Get<Collider>();
    const Vec2 stick = Unit().State().MoveDirection;
    const Vec3 push = IsZero(stick) ? Horizontal(Object().Forward()) : FromGroundPlane(stick);
    if (!collider || IsZero(push)) {
        return false;
    }
    const Bounds box = collider->WorldBounds();
    const Vec3 feet = Object().Position();
    const Vec3 probe{feet.x, std::clamp(feet.y + Radius(), box.min.y, box.max.y), feet.z};
    const Vec3 out = Horizontal(probe - collider->ClosestPoint(probe));
    if (IsZero(out)) {
        return false;
    }
    const Vec3 normal = Normalized(out);
    const Vec3 way = Normalized(push);
    const QueryFilter solids(Unit().Movement().Settings().CollisionLayer(), Triggers::Ignore);
    const Vec3 farSide = collider->ClosestPoint(probe - normal * Length(box.Size()));
    const Vec3 beyond = Vec3{farSide.x, box.max.y, farSide.z} - normal * brinkReach;
    if (Physics::Raycast({beyond, axis::Down}, box.Size().y + brinkDepth, solids)) {
        return false;
    }
    if (IsZero(stick)) {
        return true;
    }
    if (Dot(way, -normal) >= std::cos(brinkVaultMaxAngle * DegreesToRadians)) {
        return !HasPushedThatWay(-normal);
    }
    if (!HasPushedThatWay(way)) {
        return true;
    }
    const Vec3 along = Normalized(way - normal * Dot(way, normal));
    const CharacterController& body = Unit().Body().CharacterController();
    const std::optional<RaycastHit> blocker =
        Physics::Cast(body.Shape(), along, body.skinWidth + brinkSlideReach, solids);
    return !blocker || Dot(blocker->normal, -along) < brinkBlockedCosine;
}

// Feet on its top, as after a jump onto a broad parapet, touch it on every step: that is not
// running into it, and a vault from there would only drop him back onto it. Near its edge his
// middle may be out over the side, so it is the height of his feet that tells.
bool ObstaclesDetector::IsStandingOn(const SceneObject& other) const {
    const Handle<Collider> collider = other.Get<Collider>();
    return collider && Unit().State().IsOnGround() &&
           Object().Position().y > collider->WorldBounds().max.y - 0.1f;
}

// A ray straight out would pass beside a corner that the shoulders would still be in, so the body
// is tried at its foot, its middle and its head.
bool ObstaclesDetector::HasRoomToStand(Vec3 foot, Vec3 up) const {
    const IUnitBody& body = Unit().Body();
    const float radius = body.Radius();
    const float middle = Distance(body.Position(), body.ColliderCenter());
    const QueryFilter solids(Unit().Movement().Settings().CollisionLayer(), Triggers::Ignore);
    for (const float out : {radius, middle, std::max(2.0f * middle - radius, radius)}) {
        if (!Physics::OverlapSphere(foot + up * out, radius * 0.9f, solids).empty()) {
            return false;
        }
    }
    return true;
}

std::optional<RaycastHit> ObstaclesDetector::HasWallSide(Vec3 direction) const {
    const float height = Unit().Body().Height() * settings.wallMinimalHeight;
    return FindHit({Object().Position() + axis::Up * height, direction}, settings.wallRayLength,
                   Color(0, 1, 0));
}

std::optional<RaycastHit> ObstaclesDetector::FindHit(const Ray& ray, float radii,
                                                     Color color) const {
    const float length = radii * Radius();
    if (showDebug) {
        Engine::Get<DebugLines>().Line(ray.origin, ray.PointAt(length), color);
    }
    return HasHit(ray, length, settings.wallsLayer);
}

float ObstaclesDetector::Radius() const {
    return Unit().Body().Radius();
}

KORVATH_DESCRIBE(ObstaclesDetectorSettings) {
    type.Field("wallsLayer", &Self::wallsLayer)
        .Field("wallMinimalHeight", &Self::wallMinimalHeight)
        .Field("wallRayLength", &Self::wallRayLength)
        .Field("handsOnWallAttachOffset", &Self::handsOnWallAttachOffset)
        .Field("footsOnWallAttachOffset", &Self::footsOnWallAttachOffset)
        .Field("detectEgdeDistance", &Self::detectEgdeDistance);
}

KORVATH_DESCRIBE(ObstaclesDetector) {
    type.Field("showDebug", &Self::showDebug).Field("settings", &Self::settings);
}

} // namespace korvath
