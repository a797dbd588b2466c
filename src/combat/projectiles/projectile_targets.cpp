/*
 * Tells whether a projectile still has something to fly at and where that is, searching the unit
 * list anew on each call so that the answer moves on when a unit dies.
 */
#include "combat/projectiles/projectile_targets.h"

#include "engine/core/time.h"
#include "units/contracts/unit_animator.h"
#include "units/health/health_system.h"

namespace korvath {

bool DelayedPositionProjectileTarget::HasTarget() const {
    return PositionProjectileTarget::HasTarget() && Time::Now() >= _enableTime;
}

bool UnitsListProjectileTarget::HasTarget() const {
    return static_cast<bool>(FirstWithHealth(_targets));
}

Vec3 UnitsListProjectileTarget::Position() const {
    Handle<IUnit> target = FirstWithHealth(_targets);
    // With A and B both dead, HasTarget is false but the position still comes from B.
    if (!target && !_targets.empty()) {
        target = _targets.back();
    }
    return target && target->HasAnimator() ? target->Animator().GetBone(_targetBone)->Position()
                                           : Vec3{};
}

Handle<IUnit> FirstWithHealth(const UnitList& units) {
    for (const Handle<IUnit>& unit : units) {
        if (unit && unit->Health().CurrentHp() > 0.0f) {
            return unit;
        }
    }
    return {};
}

} // namespace korvath
