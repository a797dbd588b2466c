#pragma once

#include "engine/content/asset_ref.h"
#include "engine/core/curve.h"
#include "movement/contracts/skill_arguments.h"
#include "units/contracts/feedback_settings.h"
#include "units/contracts/unit_movement.h"
#include "units/contracts/unit_reaction.h"

/// The tuning of the movement states. Speeds are metres a second and angles degrees.
namespace korvath {

struct ActiveSkillModel;

struct LayersConfig final : ILayersConfig {
    LayerMask collisionLayer;
    LayerMask walkableLayer;

    LayerMask CollisionLayer() const override { return collisionLayer; }
    LayerMask WalkableLayer() const override { return walkableLayer; }
};

class UnitMovementSettings final : public IUnitMovementSettings {
public:
    UnitMovementSettings() = default;
    UnitMovementSettings(const MovementStats& stats, const ILayersConfig& layers)
        : _stats(stats), _collisionLayer(layers.CollisionLayer()),
          _walkableLayer(layers.WalkableLayer()) {}

    const MovementStats& Stats() const override { return _stats; }
    bool EnableClimbing() const override { return _stats.enableWallClimbing; }
    bool EnableWallRunning() const override { return _stats.enableWallRunning; }
    LayerMask CollisionLayer() const override { return _collisionLayer; }
    LayerMask WalkableLayer() const override { return _walkableLayer; }

private:
    MovementStats _stats;
    LayerMask _collisionLayer;
    LayerMask _walkableLayer;
};

struct GroundedMovementSettings {
    float ExitStateScaleVelocity = 0.0f; ///< The share of the run-up that a jump or fall keeps.
    float wallRunningMaxAngle = 60.0f;   ///< How far from squarely the stick may point at a wall.
    float wallRunningStartDelay = 1.0f;  ///< For how many seconds it must.
    /// The same for a runner stopped dead beside the wall, as by a post at the end of a slide
    /// along it: he is pushing at the wall, however glancing the push.
    float stoppedWallRunningMaxAngle = 85.0f;
};

struct FreeFallLandingConfig {
    float HeightForLanding = 0.0f; ///< The landing begins this far above the ground.
    AnimatorTriggerInfo LandingAnimation;
    bool IsCrouchOnComplete = false;
    float HorizontalSpeedScaler = 0.0f;
    float AnimationDurationScale = 0.0f; ///< The share of the clip that the landing may last.
};

struct FreeFallMoveStateSettings {
    std::string FallingStateKey = "FallingState";
    std::string BeginFallTrigger = "Fall";
    int BeginFallId = 1;
    float MinFallingStateToLand = 0.0f;
    float airHorizontalFriction = 0.0f; ///< Speed lost in each frame.
    float MinimalHorizontalVelocity = 0.0f;
    float MaximalHorizontalVelocity = 0.0f;   ///< Unless the fall began faster.
    float stickHorizontalAcceleration = 0.0f; ///< Speed gained in each frame.
    float rotationSpeed = 0.0f;
    /// The falling state, over the vertical velocity as a share of the greatest fall speed.
    Curve FallingStateVelocityPattern;
    float FastLandingFallingState = 0.0f; ///< From this falling state on, a landing is a fast one.
    float RunSpeed = 0.0f;                ///< From this horizontal speed on, a running one.
    FreeFallLandingConfig SlowLandingConfig;
    FreeFallLandingConfig SlowLandingRunConfig;
    FreeFallLandingConfig FastLandingConfig;
    FreeFallLandingConfig FastLandingRunConfig;
    float wallRunningMaxAngle = 60.0f;

    const FreeFallLandingConfig& GetLandingConfig(float fallingState, float speed) const;
};

/// When a push at a wall takes hold of it.
struct BeginClimbMoveStateSettings {
    AssetRef<ActiveSkillModel> beginClimbSkill;
    /// How squarely the stick must push into the wall, in degrees off its normal; a push at a
    /// more glancing angle runs along it instead.
    float maxGrabAngle = 30.0f;
    /// For how long, in seconds: brushing a wall is no grab.
    float grabHoldDuration = 0.2f;
    /// Metres a second along the wall beyond which a climber is passing it, not pushing into it.
    float passingSpeed = 3.5f;
    /// On the wall a stick to the side goes along it: only one within this many degrees of up, as
    /// the player holds it, takes hold.
    float maxGrabStickAngle = 50.0f;
    /// A face whose normal rises or falls more than this is a slope or a ceiling, not a wall.
    float steepestWallNormalY = 0.5f;
    /// How far a step out of the wall may jut, in metres, and still leave a climber room there.
    float followedStepDepth = 0.45f;
};

struct ClimbMoveStateSettings {
    LimbEvents attachEvents;
    LimbEvents freeEvents;
    float attachDuration = 0.0f;
    float freeDuration = 0.0f;
    float ikPower = 0.4f;
    float maxClimbEdgeHeight = 0.0f; ///< A higher step in the wall ends the climb.
    /// Of the unit's pace, how much it climbs at.
    float climbSpeedShare = 0.2f;
    float minSurfaceChangeAngle = 0.0f;
    /// Of the stick's way, what must be left once a way down the wall is dropped; less lets go.
    float smallestWayShare = 0.35f;
    /// Metres beyond the character controller's skin at which something in the body's way blocks
    /// it.
    float blockedReach = 0.05f;
    /// The cosine of the largest angle between a face and the way into it at which it stops him.
    float squarelyBlockedCosine = 0.87f;
    /// In body radii: how far out from the wall the probe for a jut at his head starts, and its
    /// length back towards the wall.
    float headJutProbeOut = 6.0f;
    float headJutProbeLength = 10.0f;
    /// Seconds of going nowhere, pushed, after which a climber tries a way aside, and for how long.
    float heldFastDuration = 0.15f;
    float climbAsideDuration = 0.6f;
    AssetRef<ActiveSkillModel> climbOnRoofSkill;
    AssetRef<ActiveSkillModel> climbOnSurfaceSkill;
};

struct BeginWallRunningMovementStateSettings {
    AssetRef<ActiveSkillModel> beginWallRunningSkill;
};

struct WallRunningMovementStateSettings {
    /// The skill whose button jumps off the wall.
    AssetRef<ActiveSkillModel> wallRunSkillExecutor;

    // Degrees a second by which the camera swings round behind the runner, after some seconds.
    float verticalDamping = 0.0f;
    float horizontalDamping = 0.0f;
    float dampingDelay = 0.0f;
    float isMoveUpCondition = 0.4f; ///< The upward share of a run that counts as going up.
    float isMoveStraightUp = 0.7f;
    float minimalCenterAngle = 5.0f;

    /// The stick takes over from the entry direction only gradually, along the pattern.
    bool lockDirection = false;
    float unlockDirectionDuration = 0.0f;
    Curve unlockDirectionPattern;
    float runSpeed = 0.0f;

    /// Is given the direction, and whether the jump is a backflip.
    AssetRef<ActiveSkillModel> jumpAwaySkill;
    bool useCameraRayForJump = false;
    float minimalAngleForBackflip = 0.0f; ///< A run within this of straight up ends in a backflip.
    float maxAngleToJumpOnRoof = 40.0f;
    float minimalJumpOutY = 0.0f;
    float minimalJumpOutNormal = 0.0f;

    float cameraForwardUpdateSpeed = 0.2f;
    float minimalCameraForwardDlt = 0.02f;
    float wallOffset = 0.4f;         ///< How far the feet are held from the wall.
    float stopMovementSpeed = 0.02f; ///< Speed lost in a second without the stick.

    /// The name of the button; empty without an executor.
    std::string_view SkillFamilyExecutor() const;
};

struct SittingOnPillarStateSettings {
    bool blockMovement = false;
    float rotateSpeed = 0.0f;
};

/// Everything for one kind of unit. An enemy uses only the first two.
struct ThirdPersonMovementSettings {
    GroundedMovementSettings groundedSettings;
    ReactionSequence fallReactions; ///< What brings down an enemy that is left in the air.
    FreeFallMoveStateSettings freeFallSettings;
    BeginClimbMoveStateSettings beginClimbSettings;
    ClimbMoveStateSettings climbSettings;
    BeginWallRunningMovementStateSettings beginWallRunSettings;
    WallRunningMovementStateSettings wallRunningSettings;
    SittingOnPillarStateSettings onPillarSettings;
    bool ignoreGravityForFalling = true;
};

} // namespace korvath
