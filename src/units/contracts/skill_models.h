#pragma once

#include "engine/content/asset_ref.h"
#include "engine/core/math.h"
#include "engine/core/owned.h"
#include "units/contracts/button_state.h"

#include <string>
#include <vector>

namespace korvath {

class Container;
class IActiveSkill;
class IPassiveSkill;
class IUnit;
struct ComboModel;
struct SearchUnitConfig;
struct UnitCounterReactionsConfig;

/// The content from which a skill is made.
struct SkillModel : Asset {
    /// With the model's class, what tells one skill from another. Left out, it is the asset's id.
    std::string key;

    virtual const std::string& SkillName() const = 0;

protected:
    /// The key, `infix` and the name of the model's class; worked out once.
    const std::string& ComposeName(std::string_view infix) const;

private:
    mutable std::string _skillName;
};

struct ActiveSkillModel : SkillModel {
    std::string skillFamily; ///< The button or role that the skill answers to, such as "Attack".
    float cooldown = 0.0f;   ///< Seconds.
    bool startCooldownOnComplete = false;
    int breakPriority = 0; ///< A hit interrupts it when the attacking skill's is at least as high.
    ButtonState useButtonTrigger = ButtonState::PRESS;
    bool allowRun = false;
    bool isRange = false;
    Vec2 usageRange; ///< The band of distances from which an enemy uses it.
    AssetRef<SearchUnitConfig>
        searchConfig; ///< Without one, the skill is never available by itself.

    const std::string& SkillName() const override { return ComposeName("_skill_"); }
    /// `container` is the new skill's own scope.
    virtual Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const = 0;
};

struct PassiveSkillModel : SkillModel {
    float duration = -1.0f; ///< Seconds for which each activation lasts; below 0, for ever.

    const std::string& SkillName() const override { return ComposeName("_passive_skill_"); }
    /// `container` is the new skill's own scope, in which its unit is bound.
    virtual Owned<IPassiveSkill> CreateSkill(Container& container) const = 0;
    /// The one active skill that this changes, such as a dodge made quicker; none for one that
    /// changes the unit, or every skill.
    virtual AssetRef<ActiveSkillModel> ChangedSkill() const { return {}; }
};

/// An entry of a unit's list of active skills. Only the model is read, and data may give just that.
struct ActiveSkillContainer {
    float cooldown = 0.0f;
    float cooldownInAttacksSeries = 0.0f;
    int attackSeriesCount = 0;
    int breakPriority = 0;
    std::string family;
    AssetRef<ActiveSkillModel> skillModel;
    AssetRef<ComboModel> combo;
    AssetRef<SearchUnitConfig> searchUnitConfig;
};

struct SkillsList {
    std::vector<ActiveSkillContainer> activeSkills;
    std::vector<AssetRef<PassiveSkillModel>> passiveSkills;
    AssetRef<UnitCounterReactionsConfig> counterReactions;
};

} // namespace korvath
