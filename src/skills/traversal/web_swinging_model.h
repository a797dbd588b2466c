#pragma once

#include "engine/core/curve.h"
#include "units/conditions/unit_conditions.h"
#include "units/contracts/feedback_settings.h"
#include "units/contracts/skill_models.h"

namespace korvath {

struct EffectPreset;

struct JumpSkillModel;

/// Switches for looking into a swing; one for the whole game, changed by the debug panel.
struct SwingDebugSettings {
    bool drawPathTrail = false;
    float pathTrailDuration = 0.0f;
    bool ApplyFloorForce = true; ///< Off, the rope also keeps the length that it began with.
    bool ApplyBuildingForce = true;
    bool ApplyGravity = true;
    bool ApplyTensionForce = true;
    bool UpdateRopeLength = true;
};

struct WebSwingCompleteConfig {
    Vec2 AngleBorders;
    AnimatorTriggerInfo ReleaseAnimation;
};

/// The tuning of the swing. The swing angle is the rope's lean from the vertical in degrees:
/// negative while the hero descends, positive while he rises. Curves are over it unless they say
/// otherwise.
struct WebSwingingSkillModel final : ActiveSkillModel {
    UnitConditionRef RunSkillCondition;
    float MaxYVelocityCondition = 0.0f; ///< No strand is shot while the hero rises faster.
    bool AutoSwinging = false; ///< Lets go by itself, and swings on while the button is held.
    float AngleForAutoWebSwinging = 0.0f;
    /// It also lets go when, on the way up, the speed has dropped to this share of its peak.
    float SpeedDecreeseForAutoWebSwinging = 0.9f;
    float jumpFromPillarSpeed = 0.0f;
    AssetRef<JumpSkillModel> JumpModel; ///< For a start from the ground.

    std::string SwingAngleKey; ///< The trigger of the swing's clip.
    int SwingAngleId = 0;
    std::string SwingAngleStateKey = "WebSwingAngle";
    bool ShowWebSpawnAnimation = false;
    AnimatorTriggerInfo LeftHandWebRelease;
    AnimatorTriggerInfo RightHandWebRelease;
    std::vector<WebSwingCompleteConfig> CompleteSwingConfigs;
    float WebLifetime = 1.0f;
    SoundKey AttachSound;
    /// These two play once in each swing, as it nears the bottom.
    SoundKey RushSound;
    AssetRef<EffectPreset> RushEffect;

    Curve ReleaseVelocityDirection; ///< Degrees above the horizontal at which the hero flies off.
    Curve ReleaseVelocityForce;     ///< The speed that letting go adds.
    float ReleaseVelocityMinimalY = 0.0f;
    float SwingInitialSpeedScale = 1.3f;
    bool ResetSpeed = false;
    float TensionPower = 1.1f; ///< 1 is a true pendulum.
    Curve TensionPowerPattern;
    float VelocityScale = 0.0f; ///< Of the speed at release.
    Curve ScaleVelocityAnglePattern;
    float CameraImpact = 0.0f; ///< Degrees a second by which the swing turns to the stick or view.
    float RotationSpeed = 0.0f;
    float AnimationAngleSpeed = 0.0f;
    float RopeLenghtChangeSpeed = 0.0f;
    float WebMinimalCutLength =
        0.0f; ///< The rope shortens until the arc clears the ground by this.
    float VelocityMinimal = 0.0f;
    float VelocityLimit = 0.0f;
    float VelocityChangeSpeed = 0.0f; ///< The higher, the more the motion lags behind the forces.

    // The push away from walls met at a slant.
    bool IsActiveBuildingForce = false;
    float BuildingDetectDistance = 0.0f;
    float BuildingReverseForce = 0.0f;
    float BuildingForceScale = 3.0f;
    Curve BuildingForceScalePattern; ///< Over the speed as a share of the limit.
    Curve BuildingForcePattern;      ///< Over the distance as a share of the detect distance.
    Curve BuildingForceAnglePattern; ///< Over the turn to the wall: 0 head on, 90 alongside.

    // The shortening of the rope over ground that comes too near.
    bool IsActiveFloorForce = false;
    float FloorDetectDistance = 0.0f;
    float FloorReverseForce = 0.0f;
    Curve FloorForcePattern; ///< Over the distance as a share of the detect distance.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;

    /// Null when no band holds the angle.
    const WebSwingCompleteConfig* GetCompleteConfig(float angle) const;
    Vec3 GetReleaseVelocity(float angle, Vec3 currentVelocity) const;
    float GetVelocityScaleForAngle(float angle) const;
    float GetTensionPower(float angle) const;
    float GetFloorReverseForce(float distance) const;
    float GetBuildingReverseForce(float distance, float velocity, float angle) const;
};

} // namespace korvath
