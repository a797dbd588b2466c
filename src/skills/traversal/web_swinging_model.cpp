/*
 * Turns the tuning of a swing into the numbers that the swing runs on, mostly by scaling a base
 * value with a curve over angle, distance or speed. The getters store nothing, so a result depends
 * only on the fields and the arguments. At release, WebSwingingSkill takes the velocity from here,
 * then a scale for it, then the clip that suits the angle. The descriptions at the end tie each
 * listed member to a name.
 */
#include "skills/traversal/web_swinging_model.h"

#include "engine/reflection/describe.h"
#include "skills/traversal/jump_skills.h"
#include "utility/math/math_utilities.h"
#include "utility/pools/effect_pool.h"

namespace korvath {

// Where borders overlap, the earlier config wins. The pointer leads into CompleteSwingConfigs and
// must not outlive a change to that list.
const WebSwingCompleteConfig* WebSwingingSkillModel::GetCompleteConfig(float angle) const {
    const auto found = std::ranges::find_if(CompleteSwingConfigs, [&](const auto& config) {
        return Vector2Utility::IsBetween(config.AngleBorders, angle);
    });
    return found != CompleteSwingConfigs.end() ? &*found : nullptr;
}

Vec3 WebSwingingSkillModel::GetReleaseVelocity(float angle, Vec3 currentVelocity) const {
    const Vec3 heading = Normalized(Horizontal(currentVelocity));
    // A positive turn about this axis would dip the heading, hence the minus sign.
    const Quat tilt =
        AngleAxis(-ReleaseVelocityDirection.Evaluate(angle), Cross(axis::Up, heading));
    // The climb or fall counts towards the speed but not the direction. Flying level along z at
    // 20, with curves giving 30 degrees and 5, he leaves at 25 along (0, 0.5, 0.87), which is
    // about (0, 12.5, 21.7).
    return tilt * heading * (Length(currentVelocity) + ReleaseVelocityForce.Evaluate(angle));
}

// A factor on the whole release velocity, whereas ReleaseVelocityForce is added to the speed.
// VelocityScale starts at 0, so a model that leaves it unset releases the hero with no speed.
float WebSwingingSkillModel::GetVelocityScaleForAngle(float angle) const {
    return VelocityScale * ScaleVelocityAnglePattern.Evaluate(angle);
}

float WebSwingingSkillModel::GetTensionPower(float angle) const {
    return TensionPower * TensionPowerPattern.Evaluate(angle);
}

float WebSwingingSkillModel::GetFloorReverseForce(float distance) const {
    // The curve is read at 0 by the ground and at 1 at the detect distance: 3 out of 12 reads it
    // at 0.25. Nothing here makes the force grow as the ground nears; the curve must do that.
    return FloorReverseForce *
           FloorForcePattern.Evaluate(InverseLerp(0.0f, FloorDetectDistance, distance));
}

float WebSwingingSkillModel::GetBuildingReverseForce(float distance, float velocity,
                                                     float angle) const {
    // The factors multiply, so any curve at 0 cancels the push. Base 10, scale 3 and curve values
    // of 1, 0.5 and 0.8 give 12. A speed of 30 under a limit of 40 reads the last curve at 0.75; a
    // limit of 0 reads it at 0 instead of dividing by zero.
    return BuildingReverseForce * BuildingForceScale * BuildingForceAnglePattern.Evaluate(angle) *
           BuildingForcePattern.Evaluate(InverseLerp(0.0f, BuildingDetectDistance, distance)) *
           BuildingForceScalePattern.Evaluate(VelocityLimit > 0.0f ? velocity / VelocityLimit
                                                                   : 0.0f);
}

KORVATH_DESCRIBE(SwingDebugSettings) {
    type.Field("drawPathTrail", &Self::drawPathTrail)
        .Field("pathTrailDuration", &Self::pathTrailDuration)
        .Field("ApplyFloorForce", &Self::ApplyFloorForce)
        .Field("ApplyBuildingForce", &Self::ApplyBuildingForce)
        .Field("ApplyGravity", &Self::ApplyGravity)
        .Field("ApplyTensionForce", &Self::ApplyTensionForce)
        .Field("UpdateRopeLength", &Self::UpdateRopeLength);
}

KORVATH_DESCRIBE(WebSwingCompleteConfig) {
    type.Field("AngleBorders", &Self::AngleBorders)
        .Field("ReleaseAnimation", &Self::ReleaseAnimation);
}

// The compiler checks the member pointers but not the strings, so a renamed member can leave its
// string behind. The spellings Decreese and Lenght stand in both.
KORVATH_DESCRIBE(WebSwingingSkillModel) {
    type.Field("RunSkillCondition", &Self::RunSkillCondition)
        .Field("MaxYVelocityCondition", &Self::MaxYVelocityCondition)
        .Field("AutoSwinging", &Self::AutoSwinging)
        .Field("AngleForAutoWebSwinging", &Self::AngleForAutoWebSwinging)
        .Field("SpeedDecreeseForAutoWebSwinging", &Self::SpeedDecreeseForAutoWebSwinging)
        .Field("jumpFromPillarSpeed", &Self::jumpFromPillarSpeed)
        .Field("JumpModel", &Self::JumpModel)
        .Field("SwingAngleKey", &Self::SwingAngleKey)
        .Field("SwingAngleId", &Self::SwingAngleId)
        .Field("SwingAngleStateKey", &Self::SwingAngleStateKey)
        .Field("ShowWebSpawnAnimation", &Self::ShowWebSpawnAnimation)
        .Field("LeftHandWebRelease", &Self::LeftHandWebRelease)
        .Field("RightHandWebRelease", &Self::RightHandWebRelease)
        .Field("CompleteSwingConfigs", &Self::CompleteSwingConfigs)
        .Field("WebLifetime", &Self::WebLifetime)
        .Field("AttachSound", &Self::AttachSound)
        .Field("RushSound", &Self::RushSound)
        .Field("RushEffect", &Self::RushEffect)
        .Field("ReleaseVelocityDirection", &Self::ReleaseVelocityDirection)
        .Field("ReleaseVelocityForce", &Self::ReleaseVelocityForce)
        .Field("ReleaseVelocityMinimalY", &Self::ReleaseVelocityMinimalY)
        .Field("SwingInitialSpeedScale", &Self::SwingInitialSpeedScale)
        .Field("ResetSpeed", &Self::ResetSpeed)
        .Field("TensionPower", &Self::TensionPower)
        .Field("TensionPowerPattern", &Self::TensionPowerPattern)
        .Field("VelocityScale", &Self::VelocityScale)
        .Field("ScaleVelocityAnglePattern", &Self::ScaleVelocityAnglePattern)
        .Field("CameraImpact", &Self::CameraImpact)
        .Field("RotationSpeed", &Self::RotationSpeed)
        .Field("AnimationAngleSpeed", &Self::AnimationAngleSpeed)
        .Field("RopeLenghtChangeSpeed", &Self::RopeLenghtChangeSpeed)
        .Field("WebMinimalCutLength", &Self::WebMinimalCutLength)
        .Field("VelocityMinimal", &Self::VelocityMinimal)
        .Field("VelocityLimit", &Self::VelocityLimit)
        .Field("VelocityChangeSpeed", &Self::VelocityChangeSpeed)
        .Field("IsActiveBuildingForce", &Self::IsActiveBuildingForce)
        .Field("BuildingDetectDistance", &Self::BuildingDetectDistance)
        .Field("BuildingReverseForce", &Self::BuildingReverseForce)
        .Field("BuildingForceScale", &Self::BuildingForceScale)
        .Field("BuildingForceScalePattern", &Self::BuildingForceScalePattern)
        .Field("BuildingForcePattern", &Self::BuildingForcePattern)
        .Field("BuildingForceAnglePattern", &Self::BuildingForceAnglePattern)
        .Field("IsActiveFloorForce", &Self::IsActiveFloorForce)
        .Field("FloorDetectDistance", &Self::FloorDetectDistance)
        .Field("FloorReverseForce", &Self::FloorReverseForce)
        .Field("FloorForcePattern", &Self::FloorForcePattern);
}

} // namespace korvath
