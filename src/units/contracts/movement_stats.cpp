/*
 * Registers every MovementStats field under the name that data uses for it, with no short form or
 * conversion.
 */
#include "units/contracts/movement_stats.h"

#include "engine/reflection/describe.h"

namespace korvath {

// The quoted names are what data refers to, so a renamed member can keep its old string. A new
// member needs its own entry here before data can set it by name.
KORVATH_DESCRIBE(MovementStats) {
    type.Field("enableWallClimbing", &Self::enableWallClimbing)
        .Field("enableWallRunning", &Self::enableWallRunning)
        .Field("runByDefault", &Self::runByDefault)
        .Field("runByDefaultAtSkill", &Self::runByDefaultAtSkill)
        .Field("walkSpeed", &Self::walkSpeed)
        .Field("runSpeed", &Self::runSpeed)
        .Field("maxSlope", &Self::maxSlope)
        .Field("stepHeight", &Self::stepHeight)
        .Field("rotateAcceleration", &Self::rotateAcceleration)
        .Field("rotateClimbAcceleration", &Self::rotateClimbAcceleration)
        .Field("movementSpeedFading", &Self::movementSpeedFading)
        .Field("movementSpeedAcceleration", &Self::movementSpeedAcceleration)
        .Field("ZSpeed", &Self::ZSpeed)
        .Field("lookAheadDistance", &Self::lookAheadDistance);
}

} // namespace korvath
