#pragma once

#include "skills/abstract_active_skill.h"
#include "units/contracts/feedback_settings.h"

namespace korvath {

struct BeginWallRunningSkillModel final : ActiveSkillModel {
    float horizontalDirectionFactor = 0.0f; ///< Up to this upward share, the run is made level.
    float upMovementFactor = 0.0f; ///< The cosine from which a wall is met squarely, and run up.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
    /// Zero when the arrival gives no direction along the wall.
    Vec3 GetForwardDirection(Vec3 wallNormal, Vec3 speed) const;
};

/// The clips, of which one is drawn, for jumps within a band of angles from straight up.
struct WallRunningJumpSettings {
    Vec2 angleRange;
    std::vector<AnimatorTriggerInfo> animations;
};

struct WallRunningJumpSkillModel final : ActiveSkillModel {
    float jumpForce = 0.0f; ///< The speed at which the hero leaves the wall.
    std::vector<WallRunningJumpSettings> jumpConfigurations;
    std::vector<WallRunningJumpSettings> backflipConfigurations;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
    /// Null when no band holds the angle.
    const WallRunningJumpSettings* GetJumpConfig(float angle) const;
    const WallRunningJumpSettings* GetBackflipConfig(float angle) const;
};

/// Stands the hero on the nearby wall, at the speed with which he met it.
class BeginWallRunningSkill final : public AbstractActiveSkill<BeginWallRunningSkillModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

private:
    void OnBeforeUse() override;
    void FinalizeSkill() override;
    Routine SkillSequence() override;

    Vec3 _cachedSpeed;
};

/// Launches the hero off the wall. Its arguments are the direction, and whether it is a backflip;
/// without them the last jump is repeated. The stick does nothing until its clip has played.
class WallRunningJumpSkill final : public AbstractActiveSkill<WallRunningJumpSkillModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

private:
    void InitializeParameters(const SkillArguments& args) override;
    void OnUse() override;
    void FinalizeSkill() override;
    Routine SkillSequence() override;

    Vec3 _jumpDirection;
    bool _isBackflip = false;
};

} // namespace korvath
