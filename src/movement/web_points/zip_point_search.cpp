#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "movement/web_points/web_handles.h"
#include "movement/web_points/web_interaction_config.h"
#include "movement/web_points/web_position_provider.h"
#include "presentation/cameras/camera_manager.h"
#include "units/body/unit_body.h"
#include "units/unit_events.h"

#include <array>
#include <memory_resource>

namespace korvath {
namespace {

constexpr float worstScore = std::numeric_limits<float>::max();
constexpr size_t maxHits = 16;
/// Metres. A ball whose middle lies nearer than this to the edge of a cast's reach is left to the
/// cast; beyond it the cast's own arithmetic cannot disagree.
constexpr float closeCall = 0.1f;

float DistanceToSegment(Vec3 point, Vec3 start, Vec3 along) {
    const float lengthSquared = glm::dot(along, along);
    const float share = lengthSquared > 0.0f
                            ? std::clamp(glm::dot(point - start, along) / lengthSquared, 0.0f, 1.0f)
                            : 0.0f;
    return glm::length(point - start - along * share);
}

/// From `point` to the nearest point of the parallelogram `start + s * along + t * way`, s and t
/// in [0, 1].
float DistanceToParallelogram(Vec3 point, Vec3 start, Vec3 along, Vec3 way) {
    const Vec3 offset = point - start;
    const float aa = glm::dot(along, along);
    const float aw = glm::dot(along, way);
    const float ww = glm::dot(way, way);
    const float determinant = aa * ww - aw * aw;
    if (determinant > 1e-6f * aa * ww) {
        const float oa = glm::dot(offset, along);
        const float ow = glm::dot(offset, way);
        const float s = (oa * ww - ow * aw) / determinant;
        const float t = (ow * aa - oa * aw) / determinant;
        if (s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f) {
            return glm::length(offset - along * s - way * t);
        }
    }
    // Outside it, or when it is flat, the nearest point is on an edge.
    return std::min(
        {DistanceToSegment(point, start, along), DistanceToSegment(point, start + way, along),
         DistanceToSegment(point, start, way), DistanceToSegment(point, start + along, way)});
}

/// Whether a ball or capsule cast at a ball would hit it, where that is plain without the cast:
/// the ball's middle lies well within or well beyond the reach of the core's sweep. Nothing for a
/// close call, or for other shapes.
std::optional<bool> PlainCastAnswer(const ConvexShape& shape, Vec3 direction, float maxDistance,
                                    const ConvexShape& obstacle) {
    const bool isBall = obstacle.points.empty() && obstacle.halfExtents == Vec3(0.0f);
    const int flatAxes = (shape.halfExtents.x == 0.0f) + (shape.halfExtents.y == 0.0f) +
                         (shape.halfExtents.z == 0.0f);
    if (!isBall || !shape.points.empty() || flatAxes < 2 || !(glm::length(direction) > 1e-5f) ||
        !(maxDistance >= 0.0f) || maxDistance > 1e4f) {
        return std::nullopt;
    }
    const Vec3 half = shape.rotation * shape.halfExtents;
    const float distance = DistanceToParallelogram(
        obstacle.center, shape.center - half, half * 2.0f, glm::normalize(direction) * maxDistance);
    const float reach = shape.radius + obstacle.radius;
    if (distance < reach - closeCall) {
        return true;
    }
    if (distance > reach + closeCall) {
        return false;
    }
    return std::nullopt;
}

/// How far off the aim a point lies, growing without limit towards the sides. Lower is better.
float Score(const Ray& aim, Vec3 point) {
    const Vec3 offset = point - aim.origin;
    const float angle = Angle(offset, aim.direction);
    return angle < 90.0f ? Length(offset) * std::tan(angle * DegreesToRadians) : worstScore;
}

} // namespace

void WebPositionProvider::SearchPointForZipping(const IUnitBody& player) {
    const std::optional<ZipPoint> chosen = ChooseZipPoint(player);
    _hasZipPoint = chosen && CanZipToPoint(chosen->point, player);
    if (_hasZipPoint) {
        _current = *chosen;
        _isEnemyZipPoint = _current.handle->isEnemy;
    }
}

WebPositionProvider::Rating WebPositionProvider::Rate(const Ray& aim, const Collider& collider,
                                                      const Handle<WebHandle>& handle,
                                                      float distance, float currentScore) const {
    const bool isFixed = handle->IsFixed();
    const Vec3 point = isFixed ? collider.Shape().center
                               : collider.ClosestPoint(aim.PointAt(
                                     distance > 0.0f ? distance : _config.castSphereRadius * 0.5f));
    const float score = Score(aim, point) - (isFixed ? _config.fixedPointCompensation : 0.0f);
    const bool hasCurrent = _hasZipPoint && _current.handle;
    if (!hasCurrent || handle == _current.handle) {
        return {{handle, point}, score};
    }
    // A rival has to be clearly better, or the current point stays.
    return score < currentScore - _config.tolerance ? Rating{{handle, point}, score}
                                                    : Rating{_current, currentScore};
}

std::optional<WebPositionProvider::ZipPoint>
WebPositionProvider::ChooseZipPoint(const IUnitBody& player) const {
    const SceneObject& camera = _cameraManager.PlayerCamera()->Transform();
    const float depth = Dot(player.Position() - camera.Position(), camera.Forward());
    const Ray aim{camera.Position() + camera.Forward() * (depth + _config.minCastDistance),
                  camera.Forward()};
    const Vec3 middle = aim.origin + camera.Up() * _config.castCapsuleVerticalOffset;
    const Vec3 half = camera.Up() * _config.castCapsuleHeight * 0.5f;
    const ConvexShape capsule =
        ConvexShape::Capsule(middle - half, middle + half, _config.castSphereRadius);
    const std::vector<Collider*> candidates = Physics::CastAllCandidates(
        capsule, aim.direction, _config.maxCastDistance, _config.castLayerMask);

    // The nearest hits are weighed, handles only, and the best comes first among equals. The cast
    // at a fixed handle only tells whether it is hit, so one that rates worse than a handle
    // already hit is passed over. Beyond `maxHits` candidates, which of them the nearest are
    // depends on every cast, so all are cast.
    struct Hit {
        std::size_t order;
        /// Only whether a fixed handle is hit matters, unless it ties with another, so the
        /// distance is measured when it is asked for, where the hit is plain without casting.
        std::optional<float> distance;
    };
    const bool hasCurrent = _hasZipPoint && _current.handle;
    const float currentScore = hasCurrent ? Score(aim, _current.point) : worstScore;
    // The search runs in every frame, and its lists are short enough to live on the stack.
    std::array<std::byte, 4096> room;
    std::pmr::monotonic_buffer_resource arena(room.data(), room.size());
    std::pmr::vector<Hit> hits(&arena);
    std::pmr::vector<std::optional<Rating>> fixed(candidates.size(), &arena);
    std::pmr::vector<std::size_t> uncast(&arena);
    hits.reserve(candidates.size());
    uncast.reserve(candidates.size());
    std::optional<float> bound;
    const auto castFully = [&](std::size_t order) -> std::optional<float> {
        const std::optional<RaycastHit> hit =
            Physics::CastAllAt(capsule, aim.direction, _config.maxCastDistance, *candidates[order]);
        return hit ? std::optional(hit->distance) : std::nullopt;
    };
    const auto cast = [&](std::size_t order, bool needsDistance) {
        const std::optional<bool> plain =
            needsDistance ? std::nullopt
                          : PlainCastAnswer(capsule, aim.direction, _config.maxCastDistance,
                                            candidates[order]->Shape());
        const std::optional<float> distance = plain ? std::nullopt : castFully(order);
        const bool isHit = plain ? *plain : distance.has_value();
        if (isHit) {
            hits.push_back({order, distance});
        }
        return isHit;
    };
    const auto handleOf = [&](std::size_t order) {
        const Handle<WebHandle> handle = candidates[order]->Object().Get<WebHandle>();
        return handle && handle->isAvailableForZipping ? handle : nullptr;
    };
    const bool isCrowded = candidates.size() > maxHits;
    if (isCrowded) {
        for (std::size_t order = 0; order < candidates.size(); ++order) {
            cast(order, true);
        }
    } else {
        std::pmr::vector<std::size_t> byRating(&arena);
        byRating.reserve(candidates.size());
        for (std::size_t order = 0; order < candidates.size(); ++order) {
            const Handle<WebHandle> handle = handleOf(order);
            if (!handle) {
                uncast.push_back(order);
            } else if (!handle->IsFixed()) {
                if (cast(order, true)) {
                    const float score =
                        Rate(aim, *candidates[order], handle, *hits.back().distance, currentScore)
                            .score;
                    bound = bound ? std::min(*bound, score) : score;
                }
            } else if (const Rating rating =
                           Rate(aim, *candidates[order], handle, 0.0f, currentScore);
                       rating.score < worstScore) {
                fixed[order] = rating;
                byRating.push_back(order);
            } else {
                // Never chosen: only whether it is hit may matter.
                uncast.push_back(order);
            }
        }
        // Of equals, the one found first.
        std::ranges::sort(byRating, {},
                          [&](std::size_t order) { return std::pair(fixed[order]->score, order); });
        for (std::size_t next = 0; next < byRating.size(); ++next) {
            const std::size_t order = byRating[next];
            if (bound && fixed[order]->score > *bound) {
                // It and all after it rate worse than a hit.
                uncast.insert(uncast.end(), byRating.begin() + next, byRating.end());
                break;
            }
            if (cast(order, false)) {
                bound = bound ? std::min(*bound, fixed[order]->score) : fixed[order]->score;
            }
        }
    }
    // Whether anything at all is hit decides what an empty cast means.
    if (hits.empty()) {
        std::ranges::sort(uncast);
        std::ranges::find_if(uncast, [&](std::size_t order) { return cast(order, false); });
    }

    if (hits.empty()) {
        return currentScore <= _config.lockedDistance ? std::optional(_current) : std::nullopt;
    }
    const auto distanceOf = [&](Hit& hit) {
        if (!hit.distance) {
            // A plain hit that the cast itself misses, which it cannot, would come last.
            hit.distance = castFully(hit.order).value_or(std::numeric_limits<float>::infinity());
        }
        return *hit.distance;
    };
    if (isCrowded) {
        std::ranges::sort(hits, {},
                          [](const Hit& hit) { return std::pair(*hit.distance, hit.order); });
        hits.resize(std::min(hits.size(), maxHits));
    }
    // Fewer than `maxHits` are all weighed, and in any order: of equals, the nearer wins.
    std::optional<ZipPoint> best;
    float bestScore = worstScore;
    Hit* bestHit = nullptr;
    for (Hit& hit : hits) {
        const Handle<WebHandle> handle = handleOf(hit.order);
        if (!handle) {
            continue;
        }
        // A fixed handle is aimed at its middle, wherever it is hit.
        const Rating rating = fixed[hit.order]
                                  ? *fixed[hit.order]
                                  : Rate(aim, *candidates[hit.order], handle,
                                         handle->IsFixed() ? 0.0f : distanceOf(hit), currentScore);
        const bool isEqual =
            bestHit && rating.score == bestScore &&
            (rating.choice.handle != best->handle || rating.choice.point != best->point);
        if (rating.score < bestScore ||
            (isEqual && std::pair(distanceOf(hit), hit.order) <
                            std::pair(distanceOf(*bestHit), bestHit->order))) {
            best = rating.choice;
            bestScore = rating.score;
            bestHit = &hit;
        }
    }
    return best;
}

bool WebPositionProvider::CanZipToPoint(Vec3 point, const IUnitBody& player) const {
    const Vec3 head = player.Position() + axis::Up * player.Height();
    return !Physics::Linecast(head, Lerp(head, point, 0.95f),
                              {_config.environmentLayerMask, Triggers::Ignore});
}

void WebHandlesScanner::SetUnit(Handle<IUnit> unit) {
    _stick.Reset();
    _unit = unit;
    if (unit) {
        _stick = unit->Events().Subscribe<StickInputSignal>([this](const StickInputSignal& signal) {
            _webPositionProvider.OnStickInputChange(signal);
        });
    }
}

void WebHandlesScanner::Tick() {
    if (_isEnabled && _unit) {
        _webPositionProvider.SearchPointForZipping(_unit->Body());
    }
}

KORVATH_DESCRIBE(WebInteractionConfig) {
    type.Field("minCastDistance", &Self::minCastDistance)
        .Field("maxCastDistance", &Self::maxCastDistance)
        .Field("castSphereRadius", &Self::castSphereRadius)
        .Field("castCapsuleHeight", &Self::castCapsuleHeight)
        .Field("castCapsuleVerticalOffset", &Self::castCapsuleVerticalOffset)
        .Field("fixedPointCompensation", &Self::fixedPointCompensation)
        .Field("tolerance", &Self::tolerance)
        .Field("lockedDistance", &Self::lockedDistance)
        .Field("castLayerMask", &Self::castLayerMask)
        .Field("environmentLayerMask", &Self::environmentLayerMask)
        .Field("swingIdealWebLength", &Self::swingIdealWebLength)
        .Field("swingIdealWebHorizontalAngle", &Self::swingIdealWebHorizontalAngle)
        .Field("swingIdealWebVerticalAngle", &Self::swingIdealWebVerticalAngle)
        .Field("swingTolerantHandDistance", &Self::swingTolerantHandDistance)
        .Field("swingCastSphereRadius", &Self::swingCastSphereRadius)
        .Field("swingRaysCount", &Self::swingRaysCount)
        .Field("wallDetectionSphereCastRadius", &Self::wallDetectionSphereCastRadius)
        .Field("wallDetectionSphereCastDistance", &Self::wallDetectionSphereCastDistance)
        .Field("useMovementJoystickDirection", &Self::useMovementJoystickDirection)
        .Field("joystickDirectionMaxAngle", &Self::joystickDirectionMaxAngle)
        .Field("alwaysFindWallClosestPoint", &Self::alwaysFindWallClosestPoint)
        .Field("isIdealSwingingPointFallbackEnabled", &Self::isIdealSwingingPointFallbackEnabled)
        .Field("alwaysUseIdealSwingingPoint", &Self::alwaysUseIdealSwingingPoint);
}

} // namespace korvath
