#pragma once

#include "levels/enemies/tasks/shared_variables.h"

namespace korvath {

/// A condition that looks for a usable skill, and keeps it for a UseSkillAction.
class SkillFinder : public EnemyCondition {
public:
    /// What the last tick found; empty when it failed.
    Handle<IActiveSkill> ValidSkill() const { return _ability; }

protected:
    Handle<IActiveSkill> _ability;
};

/// Succeeds when the enemy could use `skill`, or any attack, right now.
struct HasValidSkillCondition final : SkillFinder {
    bool findAnyAvailable = false;
    ActiveSkillContainer skill;
    Shared<Vec2> storedRangeForuseSkill; ///< Receives the skill's usage range.
    Shared<bool> isRangeAttak;           ///< Receives whether it is a ranged one.

    BehaviourStatus Update(EnemyController& enemy) override;
};

/// Succeeds when a skill of the family, such as picking up a weapon, could be used right now.
struct HasValidInteractionCondition final : SkillFinder {
    std::string familyName = "Interaction";

    BehaviourStatus Update(EnemyController& enemy) override;
};

} // namespace korvath
