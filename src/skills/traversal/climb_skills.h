#pragma once

#include "movement/contracts/skill_arguments.h"
#include "skills/abstract_active_skill.h"
#include "units/body/unit_body.h"
#include "units/contracts/feedback_settings.h"

namespace korvath {

struct BeginClimbSkillModel final : ActiveSkillModel {
    float transitionDuration = 0.0f;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

struct ClimbOnRoofSkillModel final : ActiveSkillModel {
    AnimatorTriggerInfo climbTrigger;
    korvath::CharacterControllerConfig CharacterControllerConfig;
    float transitionDuration = 0.0f;
    float handsSideOffset = 0.0f;
    float handsForwardOffset = 0.0f;
    Vec3 bodyOffset; ///< From the body to the edge, as the clip begins.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

struct ClimbOnSurfaceSkillModel final : ActiveSkillModel {
    float transitionDuration = 0.0f;
    float animationSpeed = 1.0f; ///< At most 1 is used.
    float attachDuration = 0.0f;
    float freeDuration = 0.0f;
    float ikPower = 0.8f;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// Turns the body against the wall ahead, and leaves it `Climbing`. Fails when there is no wall.
class BeginClimbSkill final : public AbstractActiveSkill<BeginClimbSkillModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

private:
    void OnSkillComplete() override;
    void OnInterrupt() override;
    Routine SkillSequence() override;
};

/// Hauls the climber over an edge, with both hands on it, and ends the climb. Its argument is a
/// ClimbTransition.
class ClimbOnRoofSkill final : public AbstractActiveSkill<ClimbOnRoofSkillModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

private:
    void InitializeParameters(const SkillArguments& args) override;
    void OnUse() override;
    void OnSkillComplete() override;
    void OnInterrupt() override;
    Routine SkillSequence() override;

    void PutHand(IkGoal hand, Vec3 position);
    void EndClimb();

    ClimbTransition _transition;
};

/// Turns the climber round a corner onto the next wall, to climb on there. Its argument is a
/// ClimbTransition.
class ClimbOnSurfaceSkill final : public AbstractActiveSkill<ClimbOnSurfaceSkillModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

private:
    void InitializeParameters(const SkillArguments& args) override;
    void OnUse() override;
    void OnSkillComplete() override;
    void OnInterrupt() override;
    Routine SkillSequence() override;
    void AnimatorEventsListener(std::string_view eventName) override;
    void LetGo();

    ClimbTransition _transition;
};

} // namespace korvath
