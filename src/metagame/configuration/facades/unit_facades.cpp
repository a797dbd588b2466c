/*
 * Serves character, skill and enemy data, and settles when hidden records can be found. Characters
 * and skills are each written once as a template over Records, and VisibleAndHeld joins the two
 * variants: the bound object looks up visible records, and its Held() gives a second facade that
 * finds hidden ones too. Lists and existence checks leave hidden records out in both variants.
 * Unlock sequences are copied into state objects, while enemy data is found by enemy id and then
 * by campaign level.
 */
#include "engine/injection/container.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/data/record_lookup.h"
#include "metagame/configuration/enemy_configuration.h"
#include "metagame/configuration/facades/configuration_facade.h"
#include "metagame/configuration/facades/facades.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/state/character_state.h"

namespace korvath {
namespace {

// Compares the Level fields, so the table need not be sorted: levels 1, 3, 2 give 3.
template <class Record>
int HighestLevel(const std::vector<Record>& levels) {
    // For an empty range max_element returns the end, which must not be dereferenced.
    if (levels.empty()) {
        throw InvalidOperationError("Sequence contains no elements");
    }
    return std::ranges::max_element(levels, {}, &Record::Level)->Level;
}

// A level may have a null price. RequireRecord gets the pointer and the level number, so such a
// level is reported by number and not dereferenced.
template <class Record>
const IPrice& LevelUpPriceOf(const Record& level) {
    return RequireRecord(level.LevelUpPrice.get(), "LevelUpPrice for level", level.Level);
}

// A hidden record with the right id does not count. The result is a plain bool, so an unknown id
// gives false and no exception.
template <class Record, class Id>
bool IsVisible(const ListConfigAsset<Record>& set, const Id& id) {
    return std::ranges::any_of(
        set.Items, [&](const Record& record) { return !record.IsHidden && record.Id == id; });
}

/// Which records a facade finds by id: the visible ones, or those a player may hold.
enum class Records { Visible, Held };

/// A facade that finds only visible records, and whose Held() is one that finds hidden records
/// too, over the same tables.
template <template <Records> class Facade, class Interface>
class VisibleAndHeld final : public Facade<Records::Visible> {
public:
    // Both parts get the same provider, so they read the same configuration even after it changes.
    explicit VisibleAndHeld(IGameConfigProvider& gameConfigProvider)
        : Facade<Records::Visible>(gameConfigProvider), _held(gameConfigProvider) {}

    // The held facade is a member, so the reference is good for as long as this object.
    const Interface& Held() const override { return _held; }

private:
    // Needed because the Facade templates leave Held() unimplemented and so cannot be created by
    // themselves.
    class HeldOnly final : public Facade<Records::Held> {
    public:
        using Base = Facade<Records::Held>;
        using Base::Base;

        // Returns itself, which ends the chain: calling Held() on a held facade stays among the
        // same records.
        const Interface& Held() const override { return *this; }
    };

    HeldOnly _held;
};

// `Finds` affects only Config(), and through it the lookups by id. IsExists and GetAllCharacters
// read the table directly, so through Held() a hidden character has levels and stats, yet IsExists
// still gives false for it.
template <Records Finds>
class CharacterRecords : public ConfigurationFacade<ICharacterConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    int GetMaxLevel(const CharacterId& characterId) const override {
        return HighestLevel(Config(characterId).Levels);
    }
    float GetBaseDamage(const CharacterId& characterId) const override {
        return Config(characterId).BaseDamage;
    }
    // The price is read from the record of `currentLevel` itself, not of the level after it: at
    // level 3, record 3 holds the cost of moving on.
    const IPrice& GetLevelUpPrice(const CharacterId& characterId, int currentLevel) const override {
        return LevelUpPriceOf(Config(characterId).GetLevelConfig(currentLevel));
    }
    const std::vector<Stat>& GetStats(const CharacterId& characterId, int level) const override {
        return Config(characterId).GetLevelConfig(level).Stats;
    }
    bool IsExists(const CharacterId& characterId) const override {
        AssertUtils::NotEmpty(characterId, "characterId");
        return IsVisible(Root().CharacterSet, characterId);
    }
    std::vector<CharacterId> GetAllCharacters() const override {
        std::vector<CharacterId> ids;
        for (const CharacterConfig& character : Root().CharacterSet) {
            if (!character.IsHidden) {
                ids.push_back(character.Id);
            }
        }
        return ids;
    }

private:
    // The choice is fixed for each variant at compile time. Lookups by id should go through here,
    // or the two variants would no longer differ.
    const CharacterConfig& Config(const CharacterId& characterId) const {
        return Finds == Records::Held ? Root().GetHeldCharacterConfig(characterId)
                                      : Root().GetCharacterConfig(characterId);
    }
};

class CharacterUnlockConfiguration final
    : public ConfigurationFacade<ICharacterUnlockConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    // The default sequence has to exist, so a missing one is an error that names the id.
    // TryGetUnlockSequence treats a missing id as an ordinary answer and returns nullopt.
    CharacterUnlockSequenceState GetDefaultUnlockSequence() const override {
        const std::string& id = Root().CharacterUnlockSequenceSet.DefaultSequenceId;
        return CreateCharacterUnlockSequence(
            RequireRecord(Find(id), "default CharacterUnlockSequenceConfig with id", id));
    }
    std::optional<CharacterUnlockSequenceState>
    TryGetUnlockSequence(const std::string& sequenceId) const override {
        const CharacterUnlockSequenceConfig* config = Find(sequenceId);
        return config ? std::optional(CreateCharacterUnlockSequence(*config)) : std::nullopt;
    }

private:
    // Gives null for an id that is not in the set and leaves it to each caller to decide what that
    // means.
    const CharacterUnlockSequenceConfig* Find(const std::string& id) const {
        return FindSingle(Root().CharacterUnlockSequenceSet.Items,
                          &CharacterUnlockSequenceConfig::Id, id);
    }

    // Copies the sequence item by item, in order, so the state can change later without touching
    // the configuration. The braces match values by position, so they must follow the order of the
    // state's fields.
    static CharacterUnlockSequenceState
    CreateCharacterUnlockSequence(const CharacterUnlockSequenceConfig& config) {
        CharacterUnlockSequenceState state{config.Id, {}};
        for (const CharacterUnlockSequenceItemConfig& item : config.Sequence) {
            state.Sequence.push_back({item.CharacterId, item.CampaignLevelRequired,
                                      item.CharacterPartsRequired, item.CharacterPartsLevelReward,
                                      item.BoostPercent});
        }
        return state;
    }
};

class DefaultCharacterSkinSetConfiguration final
    : public ConfigurationFacade<IDefaultCharacterSkinSetConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    CharacterSkinId GetDefaultCharacterSkin(const CharacterId& characterId) const override {
        return Root().GetDefaultCharacterSkinConfig(characterId).SkinId;
    }
};

template <Records Finds>
class SkillRecords : public ConfigurationFacade<ISkillConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    CharacterId GetCharacter(const SkillId& skillId) const override {
        return Config(skillId).CharacterId;
    }
    // The list is returned as stored and is not filtered by IsHidden, unlike that of GetAllSkills;
    // IsExists tells whether a given child is visible.
    const std::vector<SkillId>& GetChildSkills(const SkillId& skillId) const override {
        return Config(skillId).UnlockSkills;
    }
    // A character that is unknown or has no visible skills gives an empty list, not an error.
    std::vector<SkillId> GetAllSkills(const CharacterId& characterId) const override {
        AssertUtils::NotEmpty(characterId, "characterId");
        std::vector<SkillId> ids;
        for (const SkillConfig& skill : Root().SkillSet) {
            if (!skill.IsHidden && skill.CharacterId == characterId) {
                ids.push_back(skill.Id);
            }
        }
        return ids;
    }
    int GetMaxLevel(const SkillId& skillId) const override {
        return HighestLevel(Config(skillId).Levels);
    }
    const IPrice& GetLevelUpPrice(const SkillId& skillId, int currentLevel) const override {
        return LevelUpPriceOf(Config(skillId).GetLevelConfig(currentLevel));
    }
    bool IsExists(const SkillId& skillId) const override {
        AssertUtils::NotEmpty(skillId, "skillId");
        return IsVisible(Root().SkillSet, skillId);
    }
    std::string GetLocalizedNameKey(const SkillId& skillId) const override {
        return Config(skillId).LocalizedNameKey;
    }
    std::string GetLocalizedDescriptionKey(const SkillId& skillId) const override {
        return Config(skillId).LocalizedDescriptionKey;
    }
    VideoClipAssetId GetVideoClipId(const SkillId& skillId) const override {
        return Config(skillId).VideoClipId;
    }
    SpriteAssetId GetIconId(const SkillId& skillId) const override {
        return Config(skillId).IconId;
    }
    SpriteAssetId GetPreviewIconId(const SkillId& skillId) const override {
        return Config(skillId).PreviewIconId;
    }
    const std::vector<SkillComboItemData>& GetComboSequence(const SkillId& skillId) const override {
        return Config(skillId).ComboSequence;
    }

private:
    // Plays the same part as Config() in CharacterRecords: the one place where the held and
    // visible variants part.
    const SkillConfig& Config(const SkillId& skillId) const {
        return Finds == Records::Held ? Root().GetHeldSkillConfig(skillId)
                                      : Root().GetSkillConfig(skillId);
    }
};

// Both methods find the same record for the same arguments, so an enemy's level and stats belong
// together.
class EnemyConfiguration final : public ConfigurationFacade<IEnemyConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    int GetLevel(const UnitId& enemyId, int campaignLevel) const override {
        return Root().GetEnemyConfig(enemyId).GetEnemyStatsConfig(campaignLevel).EnemyLevel;
    }
    const std::vector<Stat>& GetStats(const UnitId& enemyId, int campaignLevel) const override {
        return Root().GetEnemyConfig(enemyId).GetEnemyStatsConfig(campaignLevel).Stats;
    }
};

} // namespace

// Characters and skills are bound through VisibleAndHeld because the record templates alone are
// abstract. Users of the interface get visible records unless they ask for Held().
void BindUnitFacades(Container& container) {
    container
        .Bind<ICharacterConfiguration, VisibleAndHeld<CharacterRecords, ICharacterConfiguration>>();
    container.Bind<ICharacterUnlockConfiguration, CharacterUnlockConfiguration>();
    container.Bind<IDefaultCharacterSkinSetConfiguration, DefaultCharacterSkinSetConfiguration>();
    container.Bind<ISkillConfiguration, VisibleAndHeld<SkillRecords, ISkillConfiguration>>();
    container.Bind<IEnemyConfiguration, EnemyConfiguration>();
}

} // namespace korvath
