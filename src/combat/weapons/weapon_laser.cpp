/*
 * Draws the aiming line while it is lit. SetLit switches the renderer and starts the widening, and
 * each late update then sets both ends of the line from a fresh raycast.
 */
#include "combat/weapons/weapon_laser.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/line_renderer.h"
#include "units/unit_utils.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

/// The line goes this far into the hero, so that it is seen to touch him.
constexpr float Penetration = 0.25f;

} // namespace

void WeaponLaser::SetLit(bool lit) {
    // An unchanged state returns here, so repeated aiming does not restart the widening.
    if (std::exchange(_isLit, lit) == lit) {
        return;
    }
    Laser->SetEnabled(lit);
    // Drops the ends from the last time it was lit; OnLateUpdate fills in new ones.
    Laser->points.clear();
    if (laserEndPointObject) {
        laserEndPointObject->SetActive(lit);
    }
    _widening.Stop();
    if (lit && Object().IsActiveInHierarchy()) {
        _widening = CoroutineExtention::StartLerp(*this, showDuration, [this](float shown) {
            Laser->widthMultiplier = shown * _lineWidth;
        });
    }
}

void WeaponLaser::OnCreate() {
    // The full width must be read before a widening overwrites it.
    _lineWidth = Laser->widthMultiplier;
    Laser->SetEnabled(_isLit);
}

void WeaponLaser::OnLateUpdate() {
    if (!_isLit) {
        return;
    }
    const Vec3 start = Object().Position();
    Vec3 end = FindEndPoint();
    // An end at height 2.0 with the start at 1.5 is lowered to 1.5, while one at 0.4 stays.
    end.y = std::min(start.y, end.y);
    Laser->points = {start, end};
    if (laserEndPointObject) {
        laserEndPointObject->SetPosition(end);
    }
}

Vec3 WeaponLaser::FindEndPoint() const {
    const Ray ray{Object().Position(), Object().Forward()};
    for (const RaycastHit& hit : Physics::RaycastAll(
             ray, maxDistance, LayerMask(UnitUtils::PlayerLayer()) | UnitUtils::SkillLayer())) {
        // Other hits on these two layers do not stop the line.
        if (hit.collider->Object().Tag() == "Player") {
            return hit.point + ray.direction * Penetration;
        }
    }
    return ray.PointAt(maxDistance);
}

KORVATH_DESCRIBE(WeaponLaser) {
    type.Field("Laser", &Self::Laser)
        .Field("laserEndPointObject", &Self::laserEndPointObject)
        .Field("maxDistance", &Self::maxDistance)
        .Field("showDuration", &Self::showDuration);
}

} // namespace korvath
