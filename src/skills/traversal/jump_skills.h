#pragma once

#include "skills/abstract_active_skill.h"
#include "units/contracts/feedback_settings.h"

namespace korvath {

/// What the jump and the leap out of water share: a take-off clip, then a flight.
struct LeapModel : ActiveSkillModel {
    AnimatorTriggerInfo jumpBeginAnimation;
    AnimatorTriggerInfo jumpFlyAnimation;
    float jumpVerticalVelocity = 0.0f;
    float jumpForwardVelocity = 0.0f;
    float increaseVelocityDuration = 0.0f; ///< The flight lasts this long, or as long as its clip.
};

struct JumpSkillModel final : LeapModel {
    /// The stick sets the forward speed, in place of `jumpForwardVelocity`, and steers the flight.
    bool enableInputControls = false;
    Vec2 horizontalVelocityRange; ///< The forward speed added for no push, and for a full one.
    float rotateSpeed = 0.0f;
    float joystickExtraSpeed = 0.0f; ///< Speed gained along the stick in each frame.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

struct LeaveWaterSkillModel final : LeapModel {
    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// Throws the unit up and forwards, keeping its run-up. It may still be in the air when this ends.
class JumpSkill final : public AbstractActiveSkill<JumpSkillModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

    bool IsAvailable(std::string_view) override { return Cooldown() == 0.0f; }

private:
    void OnBeforeUse() override;
    void OnUse() override;
    void FinalizeSkill() override;
    Routine SkillSequence() override;

    void FaceAwayFromPerch();
    float HorizontalLaunchSpeed() const;

    Vec3 _cachedVelocity;
    RoutineHost _gravity;
};

/// Lifts the unit out of water, towards the farthest place at which a player can start the level.
/// The unit may still be in the air when this ends; the stick does not steer it until it lands,
/// for a few seconds at most.
class LeaveWaterSkill final : public AbstractActiveSkill<LeaveWaterSkillModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

    bool IsAvailable(std::string_view) override { return Cooldown() == 0.0f; }

private:
    Routine SkillSequence() override;

    void FaceFarthestSpawnPoint();
    Routine FallUnsteered();

    RoutineHost _unsteeredFall;
};

/// One frame of steering a jump with the stick.
void SteerJump(IUnit& unit, const JumpSkillModel& jump);

} // namespace korvath
