#pragma once

#include "engine/animation/humanoid.h"
#include "engine/canvas/sprite.h"
#include "metagame/core/ids.h"
#include "skills/usage_sequence.h"
#include "units/contracts/damage_object.h"

namespace korvath {

// How the skills that the player has bought become skills in battle.

struct UnitPreset;

/// What one level of a bought skill gives.
struct SkillsStorage {
    SkillModels activeSkills;
    std::vector<AssetRef<PassiveSkillModel>> passiveSkills;
};

struct DecodedSkill {
    SkillId Id;
    std::vector<SkillsStorage> SkillLevels; ///< The first is level 1.
};

struct SkillsDecoderConfiguration {
    std::vector<DecodedSkill> DecodedSkills;

    /// The level is clamped to those there are. An unknown skill gives nothing.
    SkillModels GetActiveSkills(const SkillId& skillId, int level) const;
    std::vector<AssetRef<PassiveSkillModel>> GetPassiveSkills(const SkillId& skillId,
                                                              int level) const;

private:
    SkillsStorage GetDecodedSkill(const SkillId& skillId, int level) const;
};

/// The icon on the button of the model's family.
struct SkillResource {
    AssetRef<ActiveSkillModel> model;
    Sprite icon;
};

struct SkillsResources {
    std::vector<SkillResource> resourcesList;

    /// Null for a family that has no button.
    const SkillResource* GetResource(std::string_view family) const;
};

/// Everything about one hero's skills and buttons.
struct UnitSkillsDecoder {
    AssetRef<UnitPreset> preset;
    AssetRef<SkillsDecoderConfiguration> decoder;
    AssetRef<ActiveSkillsUsageSequence> activeSkillsSequence;
    AssetRef<SkillsResources> activeSkillsResources;
};

struct UnitsSkillsDictionary {
    UnitSkillsDecoder defaultDecoder;
    std::vector<UnitSkillsDecoder> skinDecoders;

    const UnitSkillsDecoder& GetDecoder(const UnitPreset& preset) const;
};

/// A series of blows.
struct ComboModel : Asset {
    Vec2 optimalUsageDistance;
    /// For a finisher that plays all its blows from the hit events of one clip.
    bool UseSingleAnimation = false;
    AnimatorTriggerInfo SingleAnimation;
    std::vector<DamageObject> attacks;
};

/// Where a skill's projectile or effect appears.
struct UnitEffectSpawnAnchor {
    bool useWeapon = false; ///< From the held weapon when there is one; otherwise from `bone`.
    HumanoidBone bone{};
};

} // namespace korvath
