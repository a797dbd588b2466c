#pragma once

#include "metagame/configuration/data/list_config_asset.h"
#include "metagame/core/prices.h"
#include "metagame/core/skill_combo_item_data.h"
#include "metagame/core/stat.h"

namespace korvath {

// Heroes, their skills and their enemies. A hidden record does not exist for any look-up.

struct CharacterLevelConfig {
    int Level = 0;
    std::vector<Stat> Stats;
    std::shared_ptr<IPrice> LevelUpPrice; ///< To the next level; at level 0, to obtain it.
};

struct CharacterConfig {
    CharacterId Id; ///< Also the id of the hero's unit preset.
    float BaseDamage = 0.0f;
    std::vector<CharacterLevelConfig> Levels;
    bool IsHidden = false;

    const CharacterLevelConfig& GetLevelConfig(int level) const;
};

/// CharacterUnlockSequenceItemState, its saved copy, says what the numbers mean.
struct CharacterUnlockSequenceItemConfig {
    korvath::CharacterId CharacterId;
    int CampaignLevelRequired = 0;
    int CharacterPartsRequired = 0;
    int CharacterPartsLevelReward = 0;
    double BoostPercent = 0.0;
};

struct CharacterUnlockSequenceConfig {
    std::string Id;
    std::vector<CharacterUnlockSequenceItemConfig> Sequence;
};

struct CharacterUnlockSequenceSetConfig {
    std::string DefaultSequenceId; ///< The one that new games get.
    std::vector<CharacterUnlockSequenceConfig> Items;
};

struct DefaultCharacterSkinConfig {
    korvath::CharacterId CharacterId;
    CharacterSkinId SkinId;
};

struct SkillLevelConfig {
    int Level = 0;
    std::shared_ptr<IPrice> LevelUpPrice; ///< To the next level; at level 0, to obtain it.
};

struct SkillConfig {
    SkillId Id;
    korvath::CharacterId CharacterId;
    std::string LocalizedNameKey;
    std::string LocalizedDescriptionKey;
    VideoClipAssetId VideoClipId;
    SpriteAssetId IconId;
    SpriteAssetId PreviewIconId;
    std::vector<SkillId> UnlockSkills; ///< Its children in the tree.
    std::vector<SkillComboItemData> ComboSequence;
    std::vector<SkillLevelConfig> Levels;
    bool IsHidden = false;

    const SkillLevelConfig& GetLevelConfig(int level) const;
};

struct EnemyStatsConfig {
    int CampaignLevel = 0; ///< The first level to which it applies.
    int EnemyLevel = 0;
    std::vector<Stat> Stats;
};

struct EnemyConfig {
    std::vector<UnitId> Units; ///< The kinds that share this table.
    std::vector<EnemyStatsConfig> StatSet;

    const EnemyStatsConfig& GetEnemyStatsConfig(int campaignLevel) const;
};

struct CharacterSetConfig : ListConfigAsset<CharacterConfig> {};
struct DefaultCharacterSkinSetConfig : ListConfigAsset<DefaultCharacterSkinConfig> {};
struct SkillSetConfig : ListConfigAsset<SkillConfig> {};
struct EnemySetConfig : ListConfigAsset<EnemyConfig> {};

} // namespace korvath
