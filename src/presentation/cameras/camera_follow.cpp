/*
 * Keeps a side-on camera near its target by testing the target against two nested screen zones: no
 * chase in the dead zone, a gentle one in the soft zone and a hard one beyond it. The zones become
 * world rectangles at the end of a frame, and the next update compares the target with them, then
 * limits the new position to the level's ends and height borders. The presence of enemies selects
 * the zone layout, and routines blend between layouts by writing state that the update reads.
 */
#include "presentation/cameras/camera_follow.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

/// A zone's extent along one axis.
struct Span {
    float min;
    float max;

    bool Holds(float value) const { return min <= value && value <= max; }
};

Span Across(const Rect& zone) {
    return {zone.x, zone.Max().x};
}

Span Upwards(const Rect& zone) {
    return {zone.y, zone.Max().y};
}

// Covers only part of the way in a frame. From 0, with a zone of -1 to 1, a point at 3 and a
// damping of 3, the goal is 2, and a frame of 1/60 s moves the camera by 0.1.
float Chase(float position, float point, Span zone, float damping) {
    return Lerp(position, CameraFollow::FindClosestBounds(position, point, zone.min, zone.max),
                damping * Time::Delta());
}

/// Limits that cross each other would throw the camera from one to the other in every frame.
float Limited(float value, float lower, float upper) {
    return lower <= upper ? Clamp(value, lower, upper) : value;
}

} // namespace

KORVATH_DESCRIBE(CameraFollow) {
    type.Field("cam", &Self::cam)
        .Field("target", &Self::target)
        .Field("targetVerticalOffset", &Self::targetVerticalOffset)
        .Field("settings", &Self::settings)
        .Field("emptyZoneSettings", &Self::emptyZoneSettings)
        .Field("enemyZoneSettings", &Self::enemyZoneSettings)
        .Field("switchFollowStateDuration", &Self::switchFollowStateDuration)
        .Field("cameraSideOffset", &Self::cameraSideOffset)
        .Field("MinLeft", &Self::MinLeft)
        .Field("MaxRight", &Self::MaxRight)
        .Field("FollowZAxis", &Self::FollowZAxis)
        .Field("DampX", &Self::DampX)
        .Field("DampY", &Self::DampY)
        .Field("DampZ", &Self::DampZ)
        .Field("DampXHard", &Self::DampXHard)
        .Field("DampYHard", &Self::DampYHard)
        .Field("horizontalScaleFactor", &Self::horizontalScaleFactor)
        .Field("stabilizeHorizontalScaleDuration", &Self::stabilizeHorizontalScaleDuration)
        .Inject(&Self::Construct);
}

// The zone moves with the camera, so shifting the camera by the target's distance from an edge
// puts the target on that edge. At 0 with bounds -1 and 1, a target at 3 gives 0 + 3 - 1 = 2.
float CameraFollow::FindClosestBounds(float currentPosition, float targetPosition, float minBound,
                                      float maxBound) {
    return currentPosition + targetPosition -
           (IsMinClosest(targetPosition, minBound, maxBound) ? minBound : maxBound);
}

// A value exactly in the middle counts as closer to the maximum.
bool CameraFollow::IsMinClosest(float value, float min, float max) {
    return std::abs(value - min) < std::abs(value - max);
}

Vec3 CameraFollow::MiddlePosition() const {
    return TargetPosition() + Vec3(0.0f, -_offsets.heightOffset, _offsets.depth + Zoom);
}

void CameraFollow::OnCreate() {
    LerpStates(1.0f);
}

// The camera and offsets come first because the bounds loop needs them. They are read only here,
// so a changed aspect ratio counts from the next enabling. Stopping the old loop keeps a single
// one running.
void CameraFollow::OnEnable() {
    InitResolution();
    _boundsRoutine.Stop();
    _boundsRoutine = StartRoutine(KeepBoundsCurrent());
}

void CameraFollow::SetUnitTarget(const IUnit& unit) {
    target = unit.Animator().GetBone(HumanoidBone::Chest);
    // The depth must be right before the bounds are computed, since they are measured from this
    // object's z. x and y wait for the jump in the next update.
    Object().SetPosition(
        {Vec2(Object().Position()), FollowZAxis ? MiddlePosition().z : _offsets.depth});
    LerpStates(1.0f);
    InitAllBounds();
    _firstFrameActive = true;
}

void CameraFollow::InitResolution() {
    if (!cam) {
        cam = Camera::Main();
    }
    _offsets = settings.GetOffsetSettings(cam->Aspect());
}

// Runs after the frame's movement, so the next update tests the target against zones that match
// where the camera now stands.
Routine CameraFollow::KeepBoundsCurrent() {
    while (true) {
        InitAllBounds();
        co_await EndOfFrame();
    }
}

void CameraFollow::InitAllBounds() {
    const CameraFollowSettings& zones = _currentZoneSettings;
    _deadZoneBounds =
        InitBounds(zones.deadZoneWidth, zones.deadZoneHeight, zones.screenX, zones.screenY);
    _softZoneBounds =
        InitBounds(zones.softZoneWidth, zones.softZoneHeight, zones.screenX, zones.screenY);
    _areaBounds = InitBounds(1.0f, 1.0f, 0.5f, 0.5f);
    _areaBounds.x += cameraSideOffset;
    _areaBounds.width -= 2.0f * cameraSideOffset;
}

Rect CameraFollow::InitBounds(float width, float height, float x, float y) const {
    const float depth = std::abs(Object().Position().z - TargetPosition().z);
    // The corners lie half a size either side of the centre, cut off at the screen's edge: x = 0.3
    // and width = 0.2 give 0.6 and 0.8. The view faces -z, so the order of world x is not that of
    // the screen, hence the min and max below.
    const auto corner = [&](float side) {
        const Vec2 onScreen =
            glm::clamp(1.0f - Vec2(x, y) + side * Vec2(width, height), 0.0f, 1.0f);
        return Vec2(cam->ViewportToWorldPoint({onScreen, depth}));
    };
    const Vec2 first = corner(-0.5f);
    const Vec2 second = corner(0.5f);
    return Rect::FromCorners(glm::min(first, second), glm::max(first, second));
}

void CameraFollow::TrySetFollowState() {
    // A change during a blend is not lost: the comparison still differs in later frames and starts
    // the opposite blend once this one ends.
    if (IsEnemySpawned() != _isEnemySpawned && !_setStateRoutine.IsRunning()) {
        _isEnemySpawned = !_isEnemySpawned;
        _setStateRoutine = CoroutineExtention::StartLerp(
            *this, switchFollowStateDuration, [this](float progress) { LerpStates(progress); });
    }
}

// Progress runs towards the current state, so at 0.25 the enemy layout weighs 0.25 when enemies
// have appeared and 0.75 when they have gone.
void CameraFollow::LerpStates(float progress) {
    _currentZoneSettings =
        Lerp(emptyZoneSettings, enemyZoneSettings, _isEnemySpawned ? progress : 1.0f - progress);
}

std::vector<Vec3> CameraFollow::EnemyPositions() const {
    std::vector<Vec3> positions;
    for (const Handle<IUnit>& enemy : _combatants ? _combatants->ActiveEnemies() : UnitList()) {
        positions.push_back(enemy->Position());
    }
    return positions;
}

void CameraFollow::OnUpdate() {
    if (!target) {
        return;
    }
    TrySetFollowState();
    if (std::exchange(_firstFrameActive, false)) {
        JumpToTarget();
        return;
    }
    const Vec3 from = Object().Position();
    // This is half the view without its side margins. With that view 10 wide and ends at 0 and 30,
    // x stays within 5 and 25; with ends at 0 and 8 the limits cross and x is left free.
    const float margin = SideOffset() - cameraSideOffset;
    const Span inSight = Upwards(_areaBounds);
    Object().SetPosition({
        Limited(FollowX(from.x), MinLeft + margin, MaxRight - margin),
        Limited(FollowY(from.y), _offsets.verticalBorders.x + from.y - inSight.min,
                _offsets.verticalBorders.y + from.y - inSight.max),
        FollowZAxis ? Lerp(from.z, MiddlePosition().z, DampZ * Time::Delta()) : _offsets.depth,
    });
    // A half turn about an axis tilted from y towards z doubles the tilt: a view angle of -6 looks
    // down by 2 * atan(6 / 180), about 3.8 degrees.
    Object().SetRotation(AngleAxis(180.0f, Normalized(Vec3(0.0f, 180.0f, _offsets.viewAngle))));
}

float CameraFollow::FollowX(float x) {
    float point = MiddlePosition().x;
    if (!Across(_softZoneBounds).Holds(point)) {
        return Chase(x, point, Across(_softZoneBounds), DampXHard);
    }
    if (Across(_deadZoneBounds).Holds(point)) {
        return x;
    }
    const std::vector<Vec3> enemies = EnemyPositions();
    // The count is compared only while the target is between the two zones, so a change made
    // elsewhere starts the slowdown on the next pass through here.
    if (std::exchange(_enemyInView, enemies.size()) != enemies.size()) {
        _stabilizeRoutine.Start(
            CoroutineExtention::StartLerp(stabilizeHorizontalScaleDuration,
                                          [this](float progress) { SetStabilizeValue(progress); }));
    }
    if (!enemies.empty() && !ZoomToPlayer) {
        const Vec3 sum = std::accumulate(enemies.begin(), enemies.end(), Vec3());
        // Halfway between the target and the enemies' average: a target at 4 with enemies at 8 and
        // 10 gives 6.5.
        point = (point + sum.x / static_cast<float>(enemies.size())) / 2.0f;
    }
    return Chase(x, point, Across(_deadZoneBounds), DampX * HorizontalMoveScale());
}

float CameraFollow::FollowY(float y) const {
    const float point = TargetPosition().y + targetVerticalOffset;
    if (!Upwards(_softZoneBounds).Holds(point)) {
        return Chase(y, point, Upwards(_softZoneBounds), DampYHard);
    }
    return Upwards(_deadZoneBounds).Holds(point) ? y
                                                 : Chase(y, point, Upwards(_deadZoneBounds), DampY);
}

void CameraFollow::JumpToTarget() {
    const Span deadZone = Upwards(_deadZoneBounds);
    Object().SetPosition({
        TargetPosition().x - _areaBounds.width * (_currentZoneSettings.screenX - 0.5f),
        FindClosestBounds(Object().Position().y, TargetPosition().y + targetVerticalOffset,
                          deadZone.min, deadZone.max),
        FollowZAxis ? MiddlePosition().z : _offsets.depth,
    });
}

} // namespace korvath
