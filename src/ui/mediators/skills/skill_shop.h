#pragma once

#include "engine/canvas/sprite.h"
#include "engine/video/video_player.h"
#include "metagame/entities/skill.h"

#include <optional>
#include <vector>

namespace korvath {

class IAssetDatabase;
class ISkillService;

/// What the windows that show and sell skills have in common. Nothing is cached.
class SkillShop {
public:
    using Tier = std::vector<SkillSlot>;

    SkillShop(ISkillService& skills, IAssetDatabase& assets) : _skills(skills), _assets(assets) {}

    /// The roots, their children, and so on. A skill that paths of different lengths reach stands
    /// in each of those tiers.
    std::vector<Tier> GetSkillsTree(const CharacterId& character) const;
    /// Every skill once, in the order of the tiers.
    std::vector<SkillSlot> GetAllSlots(const CharacterId& character) const;
    /// Throws std::out_of_range for a skill that is not in the character's tree.
    SkillSlot GetSlot(const CharacterId& character, const SkillId& skill) const;

    /// Obtains the skill and reports the purchase, or throws as the skill service does.
    void Buy(const CharacterId& character, const SkillId& skill) const;
    static std::optional<int> CashPriceOf(const Skill& skill);
    /// In the player's language, how much more cash the skill takes than `cash`; empty when that
    /// is not what stands in the way.
    static std::string CashLackingFor(const Skill& skill, int cash);

    Sprite SpriteOf(const SpriteAssetId& id) const;
    /// These two are empty for a skill that has none.
    Sprite PreviewImageOf(const Skill& skill) const;
    VideoClip PreviewVideoOf(const Skill& skill) const;

private:
    ISkillService& _skills;
    IAssetDatabase& _assets;
};

} // namespace korvath
