#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "movement/web_points/web_handles.h"
#include "movement/web_points/web_interaction_config.h"
#include "movement/web_points/web_position_provider.h"
#include "presentation/cameras/camera_manager.h"
#include "units/body/unit_body.h"
#include "units/unit_events.h"

namespace korvath {
namespace {

constexpr float worstScore = std::numeric_limits<float>::max();
constexpr size_t maxHits = 16;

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

std::optional<WebPositionProvider::ZipPoint>
WebPositionProvider::ChooseZipPoint(const IUnitBody& player) const {
    const SceneObject& camera = _cameraManager.PlayerCamera()->Transform();
    const float depth = Dot(player.Position() - camera.Position(), camera.Forward());
    const Ray aim{camera.Position() + camera.Forward() * (depth + _config.minCastDistance),
                  camera.Forward()};
    const Vec3 middle = aim.origin + camera.Up() * _config.castCapsuleVerticalOffset;
    const Vec3 half = camera.Up() * _config.castCapsuleHeight * 0.5f;
    const std::vector<RaycastHit> hits = Physics::CastAll(
        ConvexShape::Capsule(middle - half, middle + half, _config.castSphereRadius), aim.direction,
        _config.maxCastDistance, _config.castLayerMask);

    const bool hasCurrent = _hasZipPoint && _current.handle;
    const float currentScore = hasCurrent ? Score(aim, _current.point) : worstScore;
    if (hits.empty()) {
        return currentScore <= _config.lockedDistance ? std::optional(_current) : std::nullopt;
    }

    std::optional<ZipPoint> best;
    float bestScore = worstScore;
    const auto consider = [&](const ZipPoint& candidate, float score) {
        if (score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    };
    for (const RaycastHit& hit : std::span(hits).first(std::min(hits.size(), maxHits))) {
        const Handle<WebHandle> handle = hit.collider->Object().Get<WebHandle>();
        if (!handle || !handle->isAvailableForZipping) {
            continue;
        }
        const float reach = hit.distance > 0.0f ? hit.distance : _config.castSphereRadius * 0.5f;
        const Vec3 point = handle->IsFixed() ? hit.collider->Shape().center
                                             : hit.collider->ClosestPoint(aim.PointAt(reach));
        const float score =
            Score(aim, point) - (handle->IsFixed() ? _config.fixedPointCompensation : 0.0f);
        const bool isRival = hasCurrent && handle != _current.handle;
        if (!isRival || score < currentScore - _config.tolerance) {
            consider({handle, point}, score);
        } else {
            consider(_current, currentScore);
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
