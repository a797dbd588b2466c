/*
 * Checks a configuration already read into its types and throws at the first thing that would keep
 * the game from being played, with the reason as the exception's text. RequirePlayable is the way
 * in: it goes through rewards, hero levels, the starting heroes, skill unlocks, the default unlock
 * sequence and the default skins, and returns normally only when all of them hold. The
 * configuration is only read, and no state outlives a call. GameConfigModifier::Modify catches the
 * exception, logs it and falls back to the source configuration.
 */
#include "services/remote/playable_configuration.h"

#include "metagame/configuration/data/game_config.h"
#include "metagame/contracts/character_skin_catalog.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>
#include <stdexcept>

namespace korvath {
namespace {

// Since it never returns, callers can go on to use an iterator they have just tested without an
// else branch. What it throws must derive from std::exception, which is what Modify catches.
[[noreturn]] void Refuse(const std::string& reason) {
    throw std::invalid_argument(reason);
}

/// Each level from 0 to the highest, which is at least 1, once.
template <class Level>
bool RunsWithoutAGap(const std::vector<Level>& levels) {
    // The set sorts the numbers and drops repeats, so the order of the list does not matter and a
    // repeat shows as a smaller size.
    std::set<int> numbers;
    for (const Level& level : levels) {
        numbers.insert(level.Level);
    }
    // Levels 0, 1, 2 pass: three distinct numbers, the last being 3 - 1. Levels 0, 2 fail because
    // the last is not 1, and 0, 1, 1 fail because the set holds two of three. The size tests come
    // first, as an empty set has no first or last element to read.
    return numbers.size() == levels.size() && numbers.size() >= 2 && *numbers.begin() == 0 &&
           *numbers.rbegin() == static_cast<int>(numbers.size()) - 1;
}

std::vector<CharacterId> StartingHeroes(const GameConfig& config) {
    const auto& packs = config.ContentPackSet.Items;
    const auto pack =
        std::ranges::find(packs, config.StartGameContentPackId, &ContentPackConfig::Id);
    if (pack == packs.end()) {
        Refuse(fmt::format("the starting content pack {} is not configured",
                           config.StartGameContentPackId.ToString()));
    }
    std::vector<CharacterId> heroes;
    for (const ContentPackDropConfig& drop : pack->DropSet) {
        for (const ContentDropData& content : drop.ContentDrop) {
            // The cast gives null both for content of another kind and for a null pointer, so
            // either is passed over.
            if (const auto* hero = dynamic_cast<const CharacterContent*>(content.Content.get())) {
                heroes.push_back(hero->CharacterId());
            }
        }
    }
    return heroes;
}

/// Those of his skills that no other of his unlocks: where his tree begins.
std::vector<const SkillConfig*> FirstSkills(const GameConfig& config, const CharacterId& hero) {
    // If A unlocks B and B unlocks C, this holds B and C, and only A is left as a first skill.
    // Skills that unlock one another in a ring leave none, which RequireStartingHero refuses.
    std::set<SkillId> unlocked;
    for (const SkillConfig& skill : config.SkillSet) {
        if (skill.CharacterId == hero) {
            unlocked.insert(skill.UnlockSkills.begin(), skill.UnlockSkills.end());
        }
    }
    std::vector<const SkillConfig*> first;
    for (const SkillConfig& skill : config.SkillSet) {
        if (skill.CharacterId == hero && !unlocked.contains(skill.Id)) {
            // The pointers refer into the configuration's own skills, so they hold only while it
            // lives and its skill list is unchanged.
            first.push_back(&skill);
        }
    }
    return first;
}

void RequireStartingHero(const GameConfig& config, const CharacterId& id) {
    const auto& heroes = config.CharacterSet.Items;
    const auto hero = std::ranges::find(heroes, id, &CharacterConfig::Id);
    if (hero == heroes.end() || hero->IsHidden) {
        Refuse(fmt::format("the starting hero {} is {}", id.ToString(),
                           hero == heroes.end() ? "not configured" : "hidden"));
    }
    const std::vector<const SkillConfig*> first = FirstSkills(config, id);
    if (first.empty()) {
        Refuse(fmt::format("the starting hero {} has no skill to begin his tree", id.ToString()));
    }
    // One visible first skill is not enough: each place where the tree begins must be visible.
    for (const SkillConfig* skill : first) {
        if (skill->IsHidden) {
            Refuse(fmt::format("the first skill {} of the starting hero {} is hidden",
                               skill->Id.ToString(), id.ToString()));
        }
    }
}

// True when the id has a hidden record and no visible one. An id without a record therefore counts
// as not hidden, as does one with both kinds.
template <class Record, class Id>
bool IsHidden(const ListConfigAsset<Record>& set, const Id& id) {
    return std::ranges::any_of(
               set.Items,
               [&](const Record& record) { return record.Id == id && record.IsHidden; }) &&
           std::ranges::none_of(set.Items, [&](const Record& record) {
               return record.Id == id && !record.IsHidden;
           });
}

/// A hidden hero or skill is given to nobody, so a level whose reward lists one could never be won,
/// and a case that holds one never collected.
void RequireGivable(const GameConfig& config, const std::vector<ContentItem>& rewards,
                    const std::string& where) {
    for (const ContentItem& reward : rewards) {
        const IContent* content = reward.Content.get();
        if (const auto* skill = dynamic_cast<const AbstractSkillContent*>(content);
            skill && IsHidden(config.SkillSet, skill->SkillId())) {
            Refuse(fmt::format("{} gives the hidden skill {}", where, skill->SkillId().ToString()));
        }
        if (const auto* hero = dynamic_cast<const AbstractCharacterContent*>(content);
            hero && IsHidden(config.CharacterSet, hero->CharacterId())) {
            Refuse(
                fmt::format("{} gives the hidden hero {}", where, hero->CharacterId().ToString()));
        }
    }
}

void RequireGivableRewards(const GameConfig& config) {
    const CampaignConfig& campaign = config.Campaign;
    for (std::size_t index = 0; index < campaign.RegularRewardSet.Items.size(); ++index) {
        // A null entry is skipped but still counted, so the entry at index 3 is reported as level
        // 4 whatever comes before it.
        if (const auto& level = campaign.RegularRewardSet.Items[index]) {
            RequireGivable(config, level->Rewards,
                           fmt::format("the reward of campaign level {}", index + 1));
        }
    }
    for (const auto* cases : {&campaign.CaseRewardSet, &campaign.BossCaseRewardSet}) {
        for (const CampaignCaseRewardConfig& reward : cases->Items) {
            RequireGivable(config, reward.Rewards, "a case of the cases after a level");
        }
    }
}

} // namespace

void RequirePlayable(const GameConfig& config, const ICharacterSkinCatalog* skins) {
    RequireGivableRewards(config);
    for (const CharacterConfig& hero : config.CharacterSet) {
        // Hidden heroes are held to this too, unlike in the default skin check below.
        if (!RunsWithoutAGap(hero.Levels)) {
            Refuse(fmt::format("the hero {} needs each of his levels from 0 to at least 1, once",
                               hero.Id.ToString()));
        }
    }
    for (const CharacterId& hero : StartingHeroes(config)) {
        RequireStartingHero(config, hero);
    }
    // The tree of every hero is laid out, each skill found by its id, when his skills are shown.
    for (const SkillConfig& skill : config.SkillSet) {
        // A hidden skill's own unlocks are not checked. The conditional yields a copy of the list,
        // which the loop keeps alive until it ends.
        for (const SkillId& child : skill.IsHidden ? std::vector<SkillId>() : skill.UnlockSkills) {
            // A hidden child counts as absent, so a transform that hides a skill must also take it
            // out of the UnlockSkills of each visible skill.
            if (std::ranges::none_of(config.SkillSet, [&](const SkillConfig& other) {
                    return !other.IsHidden && other.Id == child;
                })) {
                Refuse(fmt::format("the skill {} unlocks {}, which is not there to be found",
                                   skill.Id.ToString(), child.ToString()));
            }
        }
    }
    // A new game is given the default unlock sequence, and every hero that can be had is built in
    // his default skin, each found as the one record of its key.
    const CharacterUnlockSequenceSetConfig& sequences = config.CharacterUnlockSequenceSet;
    // Counting, rather than finding, refuses a repeated record as well as an absent one.
    if (std::ranges::count(sequences.Items, sequences.DefaultSequenceId,
                           &CharacterUnlockSequenceConfig::Id) != 1) {
        Refuse(
            fmt::format("new games need the one unlock sequence {}", sequences.DefaultSequenceId));
    }
    const auto& defaultSkins = config.DefaultCharacterSkinSet.Items;
    for (const CharacterConfig& hero : config.CharacterSet) {
        if (hero.IsHidden) {
            continue;
        }
        // This may be the end iterator, so it must not be read until the count below has shown
        // that there is exactly one record.
        const auto skin =
            std::ranges::find(defaultSkins, hero.Id, &DefaultCharacterSkinConfig::CharacterId);
        if (std::ranges::count(defaultSkins, hero.Id, &DefaultCharacterSkinConfig::CharacterId) !=
            1) {
            Refuse(fmt::format("the hero {} needs one default skin", hero.Id.ToString()));
        }
        // Without a catalog, only the number of default skin records is checked.
        if (skins && !skins->HasCharacterSkin(skin->SkinId)) {
            Refuse(fmt::format("the default skin {} of the hero {} is not there to be found",
                               skin->SkinId.ToString(), hero.Id.ToString()));
        }
    }
}

} // namespace korvath
