#pragma once

#include "units/contracts/feedback_settings.h"
#include "units/contracts/skill_models.h"

namespace korvath {

/// One phase of a boss: what it has while its health is within some borders.
struct UnitStage {
    struct IdleSettings {
        bool Enabled = false; ///< Otherwise the preset's styles apply.
        int IdleSpecial = 0;
        int IdleDefault = 0;
        int MoveStyle = 0;
    };

    Vec2 healthBorders; ///< The upper and then the lower share of health; both count.
    IdleSettings CustomMovement;
    AnimatorTriggerInfo EnableStageAnimation; ///< Never played for the first stage.
    bool withoutAnimation = false;
    AssetRef<ActiveSkillModel> transitionSkill; ///< Used once, when the stage is in place.
    std::vector<ActiveSkillContainer> skillsOnStage;
    std::vector<AssetRef<PassiveSkillModel>> passiveSkills;
    AssetRef<UnitCounterReactionsConfig> counterReactions;
};

/// The passive skill that moves a unit through its stages. The unit is invulnerable from the
/// moment it crosses a border until it is free, grounded and has played the new stage's entry.
struct UnitStagesModel final : PassiveSkillModel {
    std::vector<AssetRef<UnitStage>> stages;

    Owned<IPassiveSkill> CreateSkill(Container& container) const override;
};

} // namespace korvath
