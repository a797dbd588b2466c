/*
 * Builds up fall velocity without moving the body, and checks the unit again after every wait
 * before asking `applyUntil`.
 */
#include "units/body/gravity.h"

#include "engine/core/time.h"
#include "units/body/unit_body.h"

namespace korvath {

Routine ApplyGravityUntil(Handle<IUnit> unit, std::function<bool()> applyUntil) {
    while (unit && applyUntil()) {
        unit->Body().ApplyGravity(Time::PhysicsStep);
        co_await NextPhysicsStep();
    }
}

} // namespace korvath
