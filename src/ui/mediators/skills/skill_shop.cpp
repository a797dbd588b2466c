/*
 * Walks a character's skills from the roots down through the skill service and answers questions
 * about slots, prices and pictures. GetAllSlots flattens the tiers that GetSkillsTree builds, and
 * GetSlot searches that flat list, so even a single lookup walks the whole tree. Buy hands the
 * purchase to the service and reports it to analytics.
 */
#include "ui/mediators/skills/skill_shop.h"

#include "metagame/core/prices.h"
#include "metagame/services/skill_service.h"
#include "services/analytics/analytics.h"
#include "ui/assets/asset_database.h"
#include "utility/localization/localized_frase.h"

#include <algorithm>
#include <stdexcept>

namespace korvath {
namespace {

const SkillId& IdOf(const SkillSlot& slot) {
    return slot.Skill.Id();
}

// The first slot with an id wins; repeats within `more` are dropped too, since the search covers
// what was just added.
void AppendNew(std::vector<SkillSlot>& slots, const std::vector<SkillSlot>& more) {
    for (const SkillSlot& slot : more) {
        if (std::ranges::find(slots, IdOf(slot), IdOf) == slots.end()) {
            slots.push_back(slot);
        }
    }
}

} // namespace

std::vector<SkillShop::Tier> SkillShop::GetSkillsTree(const CharacterId& character) const {
    std::vector<Tier> tiers;
    for (Tier tier = _skills.GetRootSkills(character); !tier.empty();) {
        // The finished tier is stored and an empty one collects its children, so the loop ends
        // after a tier without children and needs skills that form no cycle. If A leads to B and
        // C, and B also to C, the tiers are {A}, {B, C}, {C}.
        tiers.push_back(std::exchange(tier, {}));
        for (const SkillSlot& parent : tiers.back()) {
            AppendNew(tier, _skills.GetChildSkills(character, IdOf(parent)));
        }
    }
    return tiers;
}

std::vector<SkillSlot> SkillShop::GetAllSlots(const CharacterId& character) const {
    std::vector<SkillSlot> slots;
    for (const Tier& tier : GetSkillsTree(character)) {
        AppendNew(slots, tier);
    }
    return slots;
}

SkillSlot SkillShop::GetSlot(const CharacterId& character, const SkillId& skill) const {
    const std::vector<SkillSlot> slots = GetAllSlots(character);
    const auto found = std::ranges::find(slots, skill, IdOf);
    if (found == slots.end()) {
        throw std::out_of_range(character.ToString() + " has no skill " + skill.ToString());
    }
    return *found;
}

void SkillShop::Buy(const CharacterId& character, const SkillId& skill) const {
    // Once it is bought, the skill has another price.
    const auto* listed =
        dynamic_cast<const ResourcePrice*>(&GetSlot(character, skill).Skill.LevelUpPrice());
    const ResourcePrice price = listed ? *listed : ResourcePrice();

    // Before the reports: if the service throws, nothing is reported, and the count is read after
    // the purchase.
    _skills.Obtain(character, skill);
    Analytics::SkillPurchase(character, skill,
                             static_cast<int>(_skills.GetObtainedSkills(character).size()));
    Analytics::SpendResource(price, "hero-skill-buy");
}

std::optional<int> SkillShop::CashPriceOf(const Skill& skill) {
    const auto* price = dynamic_cast<const ResourcePrice*>(&skill.LevelUpPrice());
    const Cash* cash = price ? price->FindResource<Cash>() : nullptr;
    return cash ? std::optional(cash->Amount()) : std::nullopt;
}

std::string SkillShop::CashLackingFor(const Skill& skill, int cash) {
    // No cash price counts as 0. Against a price of 500, 320 in cash lacks 180, while 500 lacks
    // nothing.
    const int price = CashPriceOf(skill).value_or(0);
    if (price <= cash) {
        return {};
    }
    return Localize("shop.cash_lacking", {price - cash, Localize(skill.LocalizedNameKey())});
}

Sprite SkillShop::SpriteOf(const SpriteAssetId& id) const {
    return _assets.GetSpriteAsset(id).Sprite;
}

Sprite SkillShop::PreviewImageOf(const Skill& skill) const {
    return skill.PreviewIconId().IsEmpty() ? Sprite() : SpriteOf(skill.PreviewIconId());
}

VideoClip SkillShop::PreviewVideoOf(const Skill& skill) const {
    return skill.VideoClipId().IsEmpty() ? VideoClip()
                                         : _assets.GetVideoClipAsset(skill.VideoClipId()).Video;
}

} // namespace korvath
