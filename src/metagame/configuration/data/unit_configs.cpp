#include "metagame/configuration/data/unit_configs.h"

#include "engine/reflection/describe.h"
#include "metagame/configuration/data/record_lookup.h"
#include "metagame/core/plausible_range.h"

#include <algorithm>

namespace korvath {
namespace {

/// A unit with no health, or less than none, could not be fought.
void RequirePositiveHealth(const std::vector<Stat>& stats) {
    for (std::size_t index = 0; index < stats.size(); ++index) {
        if (stats[index].Name == "baseHealth" && !(stats[index].Value > 0.0f)) {
            throw std::invalid_argument(fmt::format("Stats[{}]: baseHealth must be above 0, not {}",
                                                    index, stats[index].Value));
        }
    }
}

} // namespace

const CharacterLevelConfig& CharacterConfig::GetLevelConfig(int level) const {
    return RequireRecord(FindSingle(Levels, &CharacterLevelConfig::Level, level),
                         "CharacterLevelConfig with level", level);
}

const SkillLevelConfig& SkillConfig::GetLevelConfig(int level) const {
    return RequireRecord(FindSingle(Levels, &SkillLevelConfig::Level, level),
                         "SkillLevelConfig with level", level);
}

const EnemyStatsConfig& EnemyConfig::GetEnemyStatsConfig(int campaignLevel) const {
    return RequireRecord(FindLastReached(StatSet, campaignLevel),
                         "EnemyStatsConfig for campaign level", campaignLevel);
}

KORVATH_DESCRIBE(CharacterLevelConfig) {
    type.Field("Level", &Self::Level)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 10000))
        .Field("Stats", &Self::Stats)
        .Field("LevelUpPrice", &Self::LevelUpPrice)
        .Validate([](Self& self) { RequirePositiveHealth(self.Stats); });
}

KORVATH_DESCRIBE(CharacterConfig) {
    type.Field("Id", &Self::Id)
        .Field("BaseDamage", &Self::BaseDamage)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 1e6))
        .Field("Levels", &Self::Levels)
        .Field("IsHidden", &Self::IsHidden);
}

KORVATH_DESCRIBE(CharacterUnlockSequenceItemConfig) {
    type.Field("CharacterId", &Self::CharacterId)
        .Field("CampaignLevelRequired", &Self::CampaignLevelRequired)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("CharacterPartsRequired", &Self::CharacterPartsRequired)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("CharacterPartsLevelReward", &Self::CharacterPartsLevelReward)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        // A fraction of the parts required: more than all of them means nothing.
        .Field("BoostPercent", &Self::BoostPercent)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 1));
}

KORVATH_DESCRIBE(CharacterUnlockSequenceConfig) {
    type.Field("Id", &Self::Id).Field("Sequence", &Self::Sequence);
}

KORVATH_DESCRIBE(CharacterUnlockSequenceSetConfig) {
    type.Field("DefaultSequenceId", &Self::DefaultSequenceId).Field("Items", &Self::Items);
}

KORVATH_DESCRIBE(DefaultCharacterSkinConfig) {
    type.Field("CharacterId", &Self::CharacterId).Field("SkinId", &Self::SkinId);
}

KORVATH_DESCRIBE(SkillLevelConfig) {
    type.Field("Level", &Self::Level)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 10000))
        .Field("LevelUpPrice", &Self::LevelUpPrice);
}

KORVATH_DESCRIBE(SkillConfig) {
    type.Field("Id", &Self::Id)
        .Field("CharacterId", &Self::CharacterId)
        .Field("LocalizedNameKey", &Self::LocalizedNameKey)
        .Field("LocalizedDescriptionKey", &Self::LocalizedDescriptionKey)
        .Field("VideoClipId", &Self::VideoClipId)
        .Field("IconId", &Self::IconId)
        .Field("PreviewIconId", &Self::PreviewIconId)
        .Field("UnlockSkills", &Self::UnlockSkills)
        .Field("ComboSequence", &Self::ComboSequence)
        .Field("Levels", &Self::Levels)
        .Field("IsHidden", &Self::IsHidden)
        .Validate([](Self& self) {
            // With no level above 0 a skill could never be bought, and one that a pack or a
            // cheat gave would still show as on sale or locked.
            const bool hasLevels = std::ranges::any_of(
                self.Levels, [](const SkillLevelConfig& each) { return each.Level >= 1; });
            if (!hasLevels) {
                throw std::invalid_argument(fmt::format(
                    "skill {} needs a level of at least 1 in Levels", self.Id.ToString()));
            }
        });
}

KORVATH_DESCRIBE(EnemyStatsConfig) {
    type.Field("CampaignLevel", &Self::CampaignLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("EnemyLevel", &Self::EnemyLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 10000))
        .Field("Stats", &Self::Stats)
        .Validate([](Self& self) { RequirePositiveHealth(self.Stats); });
}

KORVATH_DESCRIBE(EnemyConfig) {
    type.Field("Units", &Self::Units).Field("StatSet", &Self::StatSet);
}

KORVATH_DESCRIBE(CharacterSetConfig) {}
KORVATH_DESCRIBE(DefaultCharacterSkinSetConfig) {}
KORVATH_DESCRIBE(SkillSetConfig) {}
KORVATH_DESCRIBE(EnemySetConfig) {}

} // namespace korvath
