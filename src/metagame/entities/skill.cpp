/*
 * Reads and raises a skill's saved level, and looks up its prices, texts and pictures by skill id
 * in the configuration.
 */
#include "metagame/entities/skill.h"

#include "metagame/configuration/skill_configuration.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/prices.h"

namespace korvath {

Skill::Skill(std::shared_ptr<SkillState> state, const ISkillConfiguration& skillConfiguration)
    : _state(std::move(state)), _configuration(&skillConfiguration.Held()) {
    AssertUtils::NotNull(_state, "state");
}

bool Skill::HasMaxLevel() const {
    // Uses >= because RaiseLevelTo stores a level without comparing it with the maximum.
    return Level().Value() >= _configuration->GetMaxLevel(Id());
}

const IPrice& Skill::LevelUpPrice() const {
    // The highest level has no next step, so the configuration is not asked for its price.
    return HasMaxLevel() ? ResourcePrice::Zero()
                         : _configuration->GetLevelUpPrice(Id(), Level().Value());
}

std::string Skill::LocalizedNameKey() const {
    return _configuration->GetLocalizedNameKey(Id());
}

std::string Skill::LocalizedDescriptionKey() const {
    return _configuration->GetLocalizedDescriptionKey(Id());
}

SpriteAssetId Skill::IconId() const {
    return _configuration->GetIconId(Id());
}

SpriteAssetId Skill::PreviewIconId() const {
    return _configuration->GetPreviewIconId(Id());
}

VideoClipAssetId Skill::VideoClipId() const {
    return _configuration->GetVideoClipId(Id());
}

const std::vector<SkillComboItemData>& Skill::ComboSequence() const {
    return _configuration->GetComboSequence(Id());
}

void Skill::LevelUp() const {
    if (!CanLevelUp()) {
        throw InvalidOperationError("The skill can't level up now");
    }
    _state->Level.SetValue(Level().Value() + 1);
}

// From level 3, a call with 2 leaves 3 and a call with 5 gives 5. Unlike LevelUp, it can skip
// levels and does not throw at the highest one.
void Skill::RaiseLevelTo(int level) const {
    _state->Level.SetValue(std::max(Level().Value(), level));
}

} // namespace korvath
