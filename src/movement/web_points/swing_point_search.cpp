/*
 * Picks the point from which the hero's next swing hangs, and the hand that holds the strand.
 * GetPointForSwinging takes a heading from SwingAim, sets an ideal point ahead of and above the
 * head, and has SideSearch look for scenery on each side. Each hand tries a fan of rays, then a
 * sphere cast for a wall, and then, inside a swing volume, the surroundings of the ideal point.
 * The hand whose point lies nearer to the ideal wins, with a head start for the preferred one.
 * OnStickInputChange supplies the stick direction that SwingAim may use.
 */
#include "engine/physics/physics.h"
#include "movement/movement_utility.h"
#include "movement/web_points/web_handles.h"
#include "movement/web_points/web_interaction_config.h"
#include "movement/web_points/web_position_provider.h"
#include "presentation/cameras/camera_manager.h"
#include "units/body/unit_body.h"
#include "units/unit_events.h"
#include "utility/math/camera_utility.h"

namespace korvath {
namespace {

/// Looks to one side of the hero for the piece of scenery nearest to the ideal point.
struct SideSearch {
    const WebInteractionConfig& config;
    Vec3 head;
    Vec3 ideal;
    // The level heading of the swing, from SwingAim. A point exactly abreast of the head gives a
    // dot product of zero and does not count as behind.
    Vec3 aim;

    /// A strand from behind him would swing him back the way he came.
    bool IsBehind(Vec3 point) const { return Dot(aim, point - head) < 0.0f; }

    QueryFilter Scenery() const { return {config.environmentLayerMask, Triggers::Ignore}; }

    /// Aims at points ever further from the ideal one along `spread`.
    std::optional<Vec3> CastFan(Vec3 spread) const {
        std::optional<Vec3> best;
        for (int ray = 1; ray <= config.swingRaysCount; ++ray) {
            // With 4 rays the shares are 0.25, 0.5, 0.75 and 1, so no ray is aimed at the ideal
            // point itself and the last target lies a whole web length away from it.
            const float share = static_cast<float>(ray) / static_cast<float>(config.swingRaysCount);
            const Vec3 target = ideal + spread * config.swingIdealWebLength * share;
            const auto hit = Physics::Raycast({head, Normalized(target - head)},
                                              2.0f * config.swingIdealWebLength, Scenery());
            if (hit && (!best || Distance(hit->point, ideal) < Distance(*best, ideal))) {
                best = hit->point;
            }
        }
        return best;
    }

    /// Where the strand meets something beyond `point` on the way from the head, or else the
    /// scenery nearest to `point` above the head and not behind it; `point` itself only with
    /// nothing such near.
    Vec3 SolidNear(Vec3 point) const {
        const Vec3 way = point - head;
        // `point` must differ from the head, because the direction is divided by this length. With
        // a length of 20 the ray reaches 60, and the sphere below has a radius of 20.
        const float length = Length(way);
        if (const auto hit = Physics::Raycast({head, way / length}, length * 3.0f, Scenery())) {
            return hit->point;
        }
        std::optional<Vec3> nearest;
        for (const Handle<Collider>& collider : Physics::OverlapSphere(point, length, Scenery())) {
            const Vec3 on = collider->ClosestPoint(point);
            if (on.y > head.y && !IsBehind(on) &&
                (!nearest || Distance(on, point) < Distance(*nearest, point))) {
                nearest = on;
            }
        }
        return nearest.value_or(point);
    }

    /// The nearest wall towards `side` that reaches above the hero's head.
    std::optional<Vec3> FindWall(Vec3 origin, Vec3 side) const {
        const ConvexShape probe = ConvexShape::Sphere(origin, config.wallDetectionSphereCastRadius);
        for (const RaycastHit& hit :
             Physics::CastAll(probe, side, config.wallDetectionSphereCastDistance, Scenery())) {
            // The result is not where the sphere touched but the collider's point closest to the
            // ideal one, which on a tall wall can be far higher. The first hit that passes is
            // returned, so the order of the cast's hits decides.
            const Vec3 point = hit.collider->ClosestPoint(ideal);
            if (hit.collider->Object().Tag() != "Floor" && point.y > head.y) {
                return point;
            }
        }
        return std::nullopt;
    }
};

} // namespace

void WebPositionProvider::OnStickInputChange(const StickInputSignal& signal) {
    _stickDirection = signal.Direction;
}

std::optional<WebSwingPoint> WebPositionProvider::GetPointForSwinging(const IUnitBody& player,
                                                                      WebSwingHand preferredHand) {
    const Vec3 head = player.Position() + axis::Up * player.Height();
    const Vec3 aim = SwingAim();
    const Vec3 toTheRight = Cross(axis::Up, aim);
    // Turning by the negative angle about the right-hand axis lifts the heading. At 45 degrees and
    // a web length of 20, the ideal point lies about 14.1 ahead of the head and 14.1 above it.
    const Vec3 idealDirection = AngleAxis(-_config.swingIdealWebHorizontalAngle, toTheRight) * aim;
    const Vec3 ideal = head + idealDirection * _config.swingIdealWebLength;
    if (_config.alwaysUseIdealSwingingPoint) {
        return WebSwingPoint{ideal, preferredHand};
    }

    const SideSearch search{_config, head, ideal, aim};
    // Settled once, as both hands share the same ideal point.
    const bool mayUseIdeal = _config.isIdealSwingingPointFallbackEnabled && IsInSwingVolume(ideal);
    const auto findPoint = [&](WebSwingHand hand) {
        const float side = hand == WebSwingHand::Right ? 1.0f : -1.0f;
        std::optional<Vec3> point;
        if (!_config.alwaysFindWallClosestPoint) {
            point = search.CastFan(AngleAxis(side * _config.swingIdealWebVerticalAngle, axis::Up) *
                                   aim);
        }
        if (!point) {
            // The cast starts one unit ahead of the head and goes straight out to the hand's side.
            point = search.FindWall(head + player.Forward(), toTheRight * side);
        }
        // A point behind the hero is replaced only when the ideal point may be used; otherwise it
        // stands. SolidNear does not depend on the hand, so both hands can end up with the same
        // point.
        if (mayUseIdeal && (!point || search.IsBehind(*point))) {
            point = search.SolidNear(ideal);
        }
        return point;
    };

    const WebSwingHand otherHand = OtherHand(preferredHand);
    const std::optional<Vec3> preferred = findPoint(preferredHand);
    const std::optional<Vec3> other = findPoint(otherHand);
    // With a tolerance of 3 and the preferred point 10 from the ideal, another point at 8 loses,
    // since 7 is less than 8, while one at 6 wins.
    if (preferred && (!other || Distance(*preferred, ideal) - _config.swingTolerantHandDistance <
                                    Distance(*other, ideal))) {
        return WebSwingPoint{*preferred, preferredHand};
    }
    return other ? std::optional(WebSwingPoint{*other, otherHand}) : std::nullopt;
}

Vec3 WebPositionProvider::SwingAim() {
    const Vec2 cameraForward = _cameraManager.PlayerCamera()->Forward();
    if (!_config.useMovementJoystickDirection || IsZero(_stickDirection)) {
        return FromGroundPlane(cameraForward);
    }
    if (Angle(_stickDirection, Vec2(0.0f, 1.0f)) > _config.joystickDirectionMaxAngle) {
        const float limit = _config.joystickDirectionMaxAngle * DegreesToRadians;
        // Keeps the side but limits the angle: at a limit of 60 degrees, a stick pushed hard right
        // becomes about (0.87, 0.5). The result is stored, so it holds until the next stick
        // signal.
        _stickDirection = {Sign(_stickDirection.x) * std::sin(limit), std::cos(limit)};
    }
    return FromGroundPlane(CameraUtility::ConvertToCameraDirection(_stickDirection, cameraForward));
}

bool WebPositionProvider::IsInSwingVolume(Vec3 point) {
    // The volume is looked up on first use and kept. While none is found, each call searches
    // again.
    if (!_webSwingVolumeProvider) {
        _webSwingVolumeProvider = WebSwingVolumeProvider::Find();
    }
    return _webSwingVolumeProvider && _webSwingVolumeProvider->Contains(point);
}

} // namespace korvath
