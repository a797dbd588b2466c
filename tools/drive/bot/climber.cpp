#include "climber.h"
#include "../game_view.h"
#include "presentation/cameras/camera_manager.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

// Metres.
constexpr float FarthestWall = 45.0f;
constexpr float LowestRoof = 3.0f;
constexpr float HighestRoof = 24.0f;
constexpr float CornerWorth = 100.0f;
/// Along the wall from where he meets it.
constexpr float NearCorner = 9.0f;
constexpr float RayHeight = 1.2f;
/// A hero runs this many times as fast as he climbs.
constexpr float RunsFasterThanClimbs = 5.0f;
/// Far enough that a turn of the camera towards the wall is not put off as a short way.
constexpr float LookingDistance = 10.0f;

constexpr int Directions = 72;
constexpr int LongestApproach = 6 * 60;
constexpr int LongestClimb = 60 * 60;
constexpr int FramesBetweenLooks = 2 * 60;

} // namespace

bool Climber::Play(const IUnit& hero, bool isQuiet) {
    if (_stage == Stage::Done || !hero.Movement().Settings().EnableClimbing()) {
        return false;
    }
    const IUnitState& state = hero.State();
    const bool isOnWall = state.IsClimbing() || state.PrepareForClimbing();
    // A wall with a corner is worth a few seconds away from the fight; climbing takes no longer.
    const bool mayLeave = isQuiet || !_hasTurnedCorner;
    ++_framesInStage;
    switch (_stage) {
    case Stage::Looking:
        // The wait runs in the fight too, so that he looks as soon as it is quiet.
        _framesUntilLook = std::max(_framesUntilLook - 1, 0);
        if (!mayLeave || !state.IsOnGround() || state.IsSitting() || hero.Has(attr::UsingSkill) ||
            _framesUntilLook > 0) {
            return false;
        }
        _wall = FindWall(hero, _hasHauled || !isQuiet);
        if (!_wall) {
            _framesUntilLook = FramesBetweenLooks;
            return false;
        }
        _stage = Stage::Approaching;
        _framesInStage = 0;
        [[fallthrough]];
    case Stage::Approaching: {
        if (isOnWall) {
            _stage = Stage::Climbing;
            _framesInStage = 0;
            // He may have met the wall a little way off the place aimed at.
            _toCorner = FindCorner(hero.Position(), _wall->normal, NearCorner + 3.0f);
            return true;
        }
        if (!mayLeave || _framesInStage > LongestApproach) {
            GiveUp(FramesBetweenLooks);
            return false;
        }
        // Squarely at the wall for the last steps, so that he pushes at it rather than along it,
        // with the camera turned to look at it: a climber takes hold with the stick pushed up, and
        // a push to the side runs along the wall instead.
        const Vec3 toWall = Horizontal(_wall->point - hero.Position());
        _steer(Length(toWall) < 2.0f ? -_wall->normal : toWall);
        _look(-_wall->normal * LookingDistance);
        return true;
    }
    case Stage::Climbing:
        if (isOnWall || hero.Has(attr::UsingSkill)) {
            SteerOnWall(hero);
            return true;
        }
        // Onto a roof, but straight up the wall: the next climb goes round a corner.
        if (state.IsOnGround() && hero.Position().y > _wall->point.y + LowestRoof - RayHeight) {
            _hasHauled = true;
            if (_hasTurnedCorner) {
                _stage = Stage::Done;
                return false;
            }
        }
        GiveUp(FramesBetweenLooks);
        return false;
    case Stage::Done:
        break;
    }
    return false;
}

std::optional<RaycastHit> Climber::FindWall(const IUnit& hero, bool withCorner) {
    const LayerMask walls = LayerMask::Of({"Environment"});
    const LayerMask inTheWay = LayerMask::Of({"Environment", "stage"});
    const Vec3 from = hero.Position() + axis::Up * RayHeight;
    std::optional<RaycastHit> best;
    float soonest = 0.0f;
    for (int turn = 0; turn < Directions; ++turn) {
        const Vec3 way =
            AngleAxis(360.0f * static_cast<float>(turn) / Directions, axis::Up) * axis::Forward;
        const std::optional<RaycastHit> wall =
            Physics::Raycast({from, way}, FarthestWall, {inTheWay, Triggers::Ignore});
        if (!wall || !walls.Contains(wall->collider->Object().GetLayer()) ||
            std::abs(wall->normal.y) > 0.1f || Dot(way, wall->normal) > -0.7f) {
            continue;
        }
        // Its top, from high above, just inside the wall.
        const Vec3 above = wall->point - wall->normal * 0.3f + axis::Up * (HighestRoof + 5.0f);
        const std::optional<RaycastHit> top =
            Physics::Raycast({above, axis::Down}, HighestRoof + 5.0f, walls);
        const float height = top ? top->point.y - hero.Position().y : 0.0f;
        if (!top || height < LowestRoof || height > HighestRoof - 1.0f || top->normal.y < 0.9f) {
            continue;
        }
        // One with a corner near, to go round on the way up, is worth a longer climb.
        const Vec3 foot{wall->point.x, hero.Position().y, wall->point.z};
        const bool hasCorner = FindCorner(foot, wall->normal, NearCorner).has_value();
        if (withCorner && !hasCorner) {
            continue;
        }
        const float cost =
            wall->distance + height * RunsFasterThanClimbs - (hasCorner ? CornerWorth : 0.0f);
        if (!best || cost < soonest) {
            best = wall;
            soonest = cost;
        }
    }
    return best;
}

void Climber::SteerOnWall(const IUnit& hero) {
    constexpr int FramesBeforeAside = 60;
    constexpr int LongestWayAside = 10 * 60;
    const Vec3 normal = hero.State().IsClimbing() ? hero.Transform().Up() : _wall->normal;
    // Round the corner, his up turns to the new wall's normal; in the haul onto a roof, to the sky.
    const bool isOnFirstWall = Dot(normal, _wall->normal) > 0.9f;
    const bool isOnAWall = std::abs(normal.y) < 0.5f;
    _hasTurnedCorner =
        _hasTurnedCorner || (hero.State().IsClimbing() && !isOnFirstWall && isOnAWall);
    // On the wall up the stick is up the wall and across it is across, whatever the camera.
    const Vec3 ahead = Normalized(Horizontal(-normal));
    const Vec3 right(ahead.z, 0.0f, -ahead.x);
    if (_framesInStage > LongestClimb) {
        SteerOnWall({0.0f, -1.0f});
    } else if (_toCorner && isOnFirstWall && _framesInStage > FramesBeforeAside &&
               _framesInStage < FramesBeforeAside + LongestWayAside) {
        SteerOnWall({Dot(*_toCorner, right) > 0.0f ? 1.0f : -1.0f, 0.0f});
    } else {
        SteerOnWall({0.0f, 1.0f});
    }
}

void Climber::SteerOnWall(Vec2 stick) {
    // The keys that give this stick, as the steering turns a way on the ground into keys.
    const Vec2 look = game_view::Resolve<ICameraManager>().PlayerCamera()->Forward();
    const Vec2 lookRight(look.y, -look.x);
    const Vec2 way = look * stick.y + lookRight * stick.x;
    _steer({way.x, 0.0f, way.y});
}

std::optional<Vec3> Climber::FindCorner(Vec3 foot, Vec3 normal, float farthest) {
    constexpr float Step = 0.5f;
    const LayerMask walls = LayerMask::Of({"Environment"});
    const Vec3 along = Normalized(Cross(axis::Up, normal));
    std::optional<Vec3> nearest;
    float nearestDistance = farthest;
    for (const Vec3& way : {along, -along}) {
        for (float distance = Step; distance < nearestDistance; distance += Step) {
            const Vec3 from = foot + axis::Up + way * distance + normal;
            // Inside another block that stands out from this wall: an inner corner, which a ray
            // from within the block would not see.
            if (!Physics::OverlapSphere(from, 0.1f, walls).empty()) {
                break;
            }
            if (!Physics::Raycast({from, -normal}, 1.5f, walls)) {
                // Round a corner the way on is open; a gap between two blocks ends in the next.
                const Vec3 gap = from - normal * 0.5f - way * Step;
                if (!Physics::Raycast({gap, way}, 1.5f, walls)) {
                    nearest = way;
                    nearestDistance = distance;
                }
                break;
            }
        }
    }
    return nearest;
}

void Climber::GiveUp(int framesBeforeNextLook) {
    _stage = Stage::Looking;
    _framesInStage = 0;
    _framesUntilLook = framesBeforeNextLook;
}

} // namespace korvath
