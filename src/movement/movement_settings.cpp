/*
 * Describes the tuning structs to the reflection system and holds the two lookups that work on
 * them. Each description pairs a text name with a member pointer, and the larger structs nest
 * smaller ones, up to one struct for a whole kind of unit. The name and the member are written
 * separately, so renaming a member leaves its text name as it was. A new member needs its own
 * Field call to be part of the description.
 */
#include "movement/movement_settings.h"

#include "engine/reflection/describe.h"
#include "units/contracts/skill_models.h"

namespace korvath {

// Two thresholds pick one of four configs, and both are inclusive. With FastLandingFallingState at
// 0.8 and RunSpeed at 5, a state of 0.8 at speed 4.9 gives FastLandingConfig, and 0.79 at speed 5
// gives SlowLandingRunConfig. The result refers to a member of these settings, so it must not
// outlive them.
const FreeFallLandingConfig& FreeFallMoveStateSettings::GetLandingConfig(float fallingState,
                                                                         float speed) const {
    // The speed is compared with its sign, so callers pass a magnitude; a negative value would
    // count as not running.
    const bool isRunning = speed >= RunSpeed;
    if (fallingState >= FastLandingFallingState) {
        return isRunning ? FastLandingRunConfig : FastLandingConfig;
    }
    return isRunning ? SlowLandingRunConfig : SlowLandingConfig;
}

// The view owns no characters: it is good only while the skill's own text lives unchanged. Copy it
// to keep it longer.
std::string_view WallRunningMovementStateSettings::SkillFamilyExecutor() const {
    // The reference may be unset, so it is tested before the skill is read.
    return wallRunSkillExecutor ? wallRunSkillExecutor->skillFamily : std::string_view();
}

KORVATH_DESCRIBE(LayersConfig) {
    type.Field("collisionLayer", &Self::collisionLayer)
        .Field("walkableLayer", &Self::walkableLayer);
}

// By default a push 45 degrees off the wall's normal is within the 60 allowed here, yet too
// glancing for the 30 of a climbing grab. One at 70 degrees counts only for a runner who has been
// stopped, whose limit is 85.
KORVATH_DESCRIBE(GroundedMovementSettings) {
    type.Field("ExitStateScaleVelocity", &Self::ExitStateScaleVelocity)
        .Field("wallRunningMaxAngle", &Self::wallRunningMaxAngle)
        .Field("wallRunningStartDelay", &Self::wallRunningStartDelay)
        .Field("stoppedWallRunningMaxAngle", &Self::stoppedWallRunningMaxAngle);
}

KORVATH_DESCRIBE(FreeFallLandingConfig) {
    type.Field("HeightForLanding", &Self::HeightForLanding)
        .Field("LandingAnimation", &Self::LandingAnimation)
        .Field("IsCrouchOnComplete", &Self::IsCrouchOnComplete)
        .Field("HorizontalSpeedScaler", &Self::HorizontalSpeedScaler)
        .Field("AnimationDurationScale", &Self::AnimationDurationScale);
}

// The four landing entries share one type, so a swapped pair would still compile and simply play
// the wrong landing. wallRunningMaxAngle is separate from the grounded field of the same name:
// changing one leaves the other alone.
KORVATH_DESCRIBE(FreeFallMoveStateSettings) {
    type.Field("FallingStateKey", &Self::FallingStateKey)
        .Field("BeginFallTrigger", &Self::BeginFallTrigger)
        .Field("BeginFallId", &Self::BeginFallId)
        .Field("MinFallingStateToLand", &Self::MinFallingStateToLand)
        .Field("airHorizontalFriction", &Self::airHorizontalFriction)
        .Field("MinimalHorizontalVelocity", &Self::MinimalHorizontalVelocity)
        .Field("MaximalHorizontalVelocity", &Self::MaximalHorizontalVelocity)
        .Field("stickHorizontalAcceleration", &Self::stickHorizontalAcceleration)
        .Field("rotationSpeed", &Self::rotationSpeed)
        .Field("FallingStateVelocityPattern", &Self::FallingStateVelocityPattern)
        .Field("FastLandingFallingState", &Self::FastLandingFallingState)
        .Field("RunSpeed", &Self::RunSpeed)
        .Field("SlowLandingConfig", &Self::SlowLandingConfig)
        .Field("SlowLandingRunConfig", &Self::SlowLandingRunConfig)
        .Field("FastLandingConfig", &Self::FastLandingConfig)
        .Field("FastLandingRunConfig", &Self::FastLandingRunConfig)
        .Field("wallRunningMaxAngle", &Self::wallRunningMaxAngle);
}

// steepestWallNormalY is a component of a unit normal, not an angle. The default 0.5 is the sine
// of 30 degrees, so a face may lean up to 30 degrees from vertical either way and still be a wall.
KORVATH_DESCRIBE(BeginClimbMoveStateSettings) {
    type.Field("beginClimbSkill", &Self::beginClimbSkill)
        .Field("maxGrabAngle", &Self::maxGrabAngle)
        .Field("grabHoldDuration", &Self::grabHoldDuration)
        .Field("passingSpeed", &Self::passingSpeed)
        .Field("maxGrabStickAngle", &Self::maxGrabStickAngle)
        .Field("steepestWallNormalY", &Self::steepestWallNormalY)
        .Field("followedStepDepth", &Self::followedStepDepth);
}

KORVATH_DESCRIBE(ClimbMoveStateSettings) {
    type.Field("attachEvents", &Self::attachEvents)
        .Field("freeEvents", &Self::freeEvents)
        .Field("attachDuration", &Self::attachDuration)
        .Field("freeDuration", &Self::freeDuration)
        .Field("ikPower", &Self::ikPower)
        .Field("maxClimbEdgeHeight", &Self::maxClimbEdgeHeight)
        .Field("climbSpeedShare", &Self::climbSpeedShare)
        .Field("minSurfaceChangeAngle", &Self::minSurfaceChangeAngle)
        .Field("smallestWayShare", &Self::smallestWayShare)
        .Field("blockedReach", &Self::blockedReach)
        .Field("squarelyBlockedCosine", &Self::squarelyBlockedCosine)
        .Field("headJutProbeOut", &Self::headJutProbeOut)
        .Field("headJutProbeLength", &Self::headJutProbeLength)
        .Field("heldFastDuration", &Self::heldFastDuration)
        .Field("climbAsideDuration", &Self::climbAsideDuration)
        .Field("climbOnRoofSkill", &Self::climbOnRoofSkill)
        .Field("climbOnSurfaceSkill", &Self::climbOnSurfaceSkill);
}

KORVATH_DESCRIBE(BeginWallRunningMovementStateSettings) {
    type.Field("beginWallRunningSkill", &Self::beginWallRunningSkill);
}

// lockDirection, unlockDirectionDuration and unlockDirectionPattern work as a set: the latter two
// shape how the stick takes over from the entry direction.
KORVATH_DESCRIBE(WallRunningMovementStateSettings) {
    type.Field("wallRunSkillExecutor", &Self::wallRunSkillExecutor)
        .Field("verticalDamping", &Self::verticalDamping)
        .Field("horizontalDamping", &Self::horizontalDamping)
        .Field("dampingDelay", &Self::dampingDelay)
        .Field("isMoveUpCondition", &Self::isMoveUpCondition)
        .Field("isMoveStraightUp", &Self::isMoveStraightUp)
        .Field("minimalCenterAngle", &Self::minimalCenterAngle)
        .Field("lockDirection", &Self::lockDirection)
        .Field("unlockDirectionDuration", &Self::unlockDirectionDuration)
        .Field("unlockDirectionPattern", &Self::unlockDirectionPattern)
        .Field("runSpeed", &Self::runSpeed)
        .Field("jumpAwaySkill", &Self::jumpAwaySkill)
        .Field("useCameraRayForJump", &Self::useCameraRayForJump)
        .Field("minimalAngleForBackflip", &Self::minimalAngleForBackflip)
        .Field("maxAngleToJumpOnRoof", &Self::maxAngleToJumpOnRoof)
        .Field("minimalJumpOutY", &Self::minimalJumpOutY)
        .Field("minimalJumpOutNormal", &Self::minimalJumpOutNormal)
        .Field("cameraForwardUpdateSpeed", &Self::cameraForwardUpdateSpeed)
        .Field("minimalCameraForwardDlt", &Self::minimalCameraForwardDlt)
        .Field("wallOffset", &Self::wallOffset)
        .Field("stopMovementSpeed", &Self::stopMovementSpeed);
}

KORVATH_DESCRIBE(SittingOnPillarStateSettings) {
    type.Field("blockMovement", &Self::blockMovement).Field("rotateSpeed", &Self::rotateSpeed);
}

// Seven of these fields are structs described above, so a change to one of those descriptions
// shows up here as well.
KORVATH_DESCRIBE(ThirdPersonMovementSettings) {
    type.Field("groundedSettings", &Self::groundedSettings)
        .Field("fallReactions", &Self::fallReactions)
        .Field("freeFallSettings", &Self::freeFallSettings)
        .Field("beginClimbSettings", &Self::beginClimbSettings)
        .Field("climbSettings", &Self::climbSettings)
        .Field("beginWallRunSettings", &Self::beginWallRunSettings)
        .Field("wallRunningSettings", &Self::wallRunningSettings)
        .Field("onPillarSettings", &Self::onPillarSettings)
        .Field("ignoreGravityForFalling", &Self::ignoreGravityForFalling);
}

} // namespace korvath
