/*
 * Looks up what a hero's bought skills, levels and buttons stand for in battle. The queries are
 * linear searches through configured lists, where the first match wins and a miss gives an empty
 * result, null or the default decoder. The descriptions at the end bind the fields to the names
 * used by reflection.
 */
#include "skills/skill_catalogue.h"

#include "engine/reflection/describe.h"
#include "units/factory/unit_preset.h"

#include <algorithm>

namespace korvath {

SkillModels SkillsDecoderConfiguration::GetActiveSkills(const SkillId& skillId, int level) const {
    return GetDecodedSkill(skillId, level).activeSkills;
}

std::vector<AssetRef<PassiveSkillModel>>
SkillsDecoderConfiguration::GetPassiveSkills(const SkillId& skillId, int level) const {
    return GetDecodedSkill(skillId, level).passiveSkills;
}

SkillsStorage SkillsDecoderConfiguration::GetDecodedSkill(const SkillId& skillId, int level) const {
    const auto entry = std::ranges::find(DecodedSkills, skillId, &DecodedSkill::Id);
    // An entry without levels must leave here too, since the clamp below needs at least one level
    // to index.
    if (entry == DecodedSkills.end() || entry->SkillLevels.empty()) {
        return {};
    }
    // Levels count from 1 and the list from 0. With three levels, level 0 becomes 1 and reads
    // index 0, while level 5 becomes 3 and reads index 2.
    return entry->SkillLevels[Clamp(level, 1, static_cast<int>(entry->SkillLevels.size())) - 1];
}

const SkillResource* SkillsResources::GetResource(std::string_view family) const {
    // The model is dereferenced untested, so the entries searched must have one set.
    const auto found = std::ranges::find_if(resourcesList, [family](const SkillResource& each) {
        return each.model->skillFamily == family;
    });
    // Points into the list itself, so it holds only until the list is changed or destroyed.
    return found != resourcesList.end() ? &*found : nullptr;
}

const UnitSkillsDecoder& UnitsSkillsDictionary::GetDecoder(const UnitPreset& preset) const {
    // Presets are matched by their unique key and not by address, so two objects with the same key
    // get the same decoder. The result refers into this dictionary, which must outlive its use.
    const auto own = std::ranges::find_if(skinDecoders, [&](const UnitSkillsDecoder& each) {
        return each.preset->SecretUniqueKey() == preset.SecretUniqueKey();
    });
    return own != skinDecoders.end() ? *own : defaultDecoder;
}

KORVATH_DESCRIBE(SkillsStorage) {
    type.Field("activeSkills", &Self::activeSkills).Field("passiveSkills", &Self::passiveSkills);
}

KORVATH_DESCRIBE(DecodedSkill) {
    type.Field("Id", &Self::Id).Field("SkillLevels", &Self::SkillLevels);
}

KORVATH_DESCRIBE(SkillsDecoderConfiguration) {
    type.Field("DecodedSkills", &Self::DecodedSkills);
}

KORVATH_DESCRIBE(SkillResource) {
    type.Field("model", &Self::model).Field("icon", &Self::icon);
}

KORVATH_DESCRIBE(SkillsResources) {
    type.Field("resourcesList", &Self::resourcesList);
}

KORVATH_DESCRIBE(UnitSkillsDecoder) {
    type.Field("preset", &Self::preset)
        .Field("decoder", &Self::decoder)
        .Field("activeSkillsSequence", &Self::activeSkillsSequence)
        .Field("activeSkillsResources", &Self::activeSkillsResources);
}

KORVATH_DESCRIBE(UnitsSkillsDictionary) {
    type.Field("defaultDecoder", &Self::defaultDecoder).Field("skinDecoders", &Self::skinDecoders);
}

KORVATH_DESCRIBE(ComboModel) {
    type.Field("optimalUsageDistance", &Self::optimalUsageDistance)
        .Field("UseSingleAnimation", &Self::UseSingleAnimation)
        .Field("SingleAnimation", &Self::SingleAnimation)
        .Field("attacks", &Self::attacks);
}

KORVATH_DESCRIBE(UnitEffectSpawnAnchor) {
    type.Field("useWeapon", &Self::useWeapon).Field("bone", &Self::bone);
}

} // namespace korvath
