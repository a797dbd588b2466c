/*
 * Declares three reactions that act through the unit's skills and weapons, each paired with the
 * data class that selects it through ReactionType. The active one lasts as long as its skill; the
 * others end on their own, the passive one already within Start.
 */
#pragma once

#include "combat/reactions/unit_reaction_base.h"
#include "units/contracts/skill_models.h"

#include <map>

namespace korvath {

struct ActiveSkillReactionData;
struct PassiveSkillReactionData;
struct DropWeaponReactionData;

/// Makes the unit perform a skill, such as a counter-attack, and ends as that skill does.
class ActiveSkillReaction final : public UnitReaction<ActiveSkillReactionData> {
public:
    using UnitReaction::UnitReaction;
    // Builds the skill ahead of the run, so that Start finds it in _skills.
    void PreInitialize(const UnitReactionData& reaction) override;

private:
    void Start() override;
    void OnComplete() override { ReleaseSkill(); }
    void OnInterrupt() override { ReleaseSkill(); }
    IActiveSkill& SkillFor(const ActiveSkillModel& model);
    void ReleaseSkill();

    // Set only while a run holds its skill. ReleaseSkill empties it, so a second release removes
    // nothing.
    Handle<IActiveSkill> _skill;
    // Built skills by SkillName, kept from one run to the next.
    std::map<std::string, Handle<IActiveSkill>> _skills;
    Subscription _skillStatus;
};

struct ActiveSkillReactionData final
    : ReactionDataFor<ActiveSkillReactionData, ActiveSkillReaction> {
    AssetRef<ActiveSkillModel> Skill;
};

/// Gives the unit a passive skill, which stays.
class PassiveSkillReaction final : public UnitReaction<PassiveSkillReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void Start() override;
};

struct PassiveSkillReactionData final
    : ReactionDataFor<PassiveSkillReactionData, PassiveSkillReaction> {
    AssetRef<PassiveSkillModel> Skill;
};

class DropWeaponReaction final : public UnitReaction<DropWeaponReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void Start() override;
    Routine DropWeapons();
};

struct DropWeaponReactionData final : ReactionDataFor<DropWeaponReactionData, DropWeaponReaction> {
    bool DestroyWeapon = false;
    Vec3 DropForce; ///< An impulse, in world axes.
    // False makes one drop; true repeats until no weapon is equipped.
    bool DropAll = false;
};

} // namespace korvath
