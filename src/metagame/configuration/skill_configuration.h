#pragma once

#include "metagame/core/skill_combo_item_data.h"

#include <vector>

namespace korvath {

class IPrice;

/// The skills of the characters' trees. One that is unknown or hidden is a ConfigurationException.
class ISkillConfiguration {
public:
    virtual ~ISkillConfiguration() = default;

    virtual CharacterId GetCharacter(const SkillId& skillId) const = 0;
    virtual const std::vector<SkillId>& GetChildSkills(const SkillId& skillId) const = 0;
    /// In the table's order, not the tree's.
    virtual std::vector<SkillId> GetAllSkills(const CharacterId& characterId) const = 0;
    virtual int GetMaxLevel(const SkillId& skillId) const = 0;
    virtual const IPrice& GetLevelUpPrice(const SkillId& skillId, int currentLevel) const = 0;
    virtual bool IsExists(const SkillId& skillId) const = 0;
    virtual std::string GetLocalizedNameKey(const SkillId& skillId) const = 0;
    virtual std::string GetLocalizedDescriptionKey(const SkillId& skillId) const = 0;
    virtual VideoClipAssetId GetVideoClipId(const SkillId& skillId) const = 0;
    virtual SpriteAssetId GetIconId(const SkillId& skillId) const = 0;
    virtual SpriteAssetId GetPreviewIconId(const SkillId& skillId) const = 0;
    virtual const std::vector<SkillComboItemData>&
    GetComboSequence(const SkillId& skillId) const = 0;

    /// The same table, in which a hidden skill is found too: for the skills that a player holds
    /// already, which hiding does not take away. Shops, rewards and factories never ask it.
    virtual const ISkillConfiguration& Held() const = 0;
};

} // namespace korvath
