#pragma once

#include "units/contracts/skill_models.h"

#include <span>

namespace korvath {

using SkillModels = std::vector<AssetRef<ActiveSkillModel>>;

/// Skills that take turns, in an order shuffled once.
struct RandomSkillsSequence {
    SkillModels sequence;

    const SkillModels& Sequence();
    void Shuffle();
    /// Brings the last to the front.
    void MoveForward();

private:
    SkillModels _skills;
};

/// The order in which one button tries its skills.
struct SkillUsageSequence {
    std::string skillFamily;
    std::vector<RandomSkillsSequence> randomSequence; ///< Tried first.
    SkillModels sequence;

    SkillModels Sequence();
    void SkillExecuted(const ActiveSkillModel& model);
};

struct SkillSequenceRule {
    AssetRef<ActiveSkillModel> skill;
    SkillModels nextAvailableSkills;
};

/// The rules by which a hero's buttons launch skills.
struct ActiveSkillsUsageSequence {
    std::vector<SkillUsageSequence> skillsExecutionOrderByFamily;
    /// While a skill runs, a press may queue one of these to follow it.
    std::vector<SkillSequenceRule> skillRunsAsSequence;
    /// While a skill runs, a press may cut it short with one of these, whatever their priorities.
    std::vector<SkillSequenceRule> skillInterruptors;

    /// Null for a family that has none.
    SkillUsageSequence* GetSequence(std::string_view familyName);
    SkillModels GetAvailableSkillsForSequence(std::string_view activeSkillName) const;
    SkillModels GetAvailableSkillsForInterruption(std::string_view activeSkillName) const;
    /// Refuses rules that would hang or could never apply.
    void Validate();
};

} // namespace korvath
