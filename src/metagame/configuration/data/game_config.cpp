/*
 * Finds records in the metagame's tables and loads those tables from JSON that may be spread over
 * several assets. On reading, the include markers are first replaced by the content they name, and
 * only then are the members filled in. Each look-up searches its table for a record, and
 * RequireRecord turns a missing one into an exception, so callers get a reference and need no null
 * check. The references point into this config and hold only while it lives and its tables stay
 * unchanged.
 */
#include "metagame/configuration/data/game_config.h"

#include "engine/content/content_library.h"
#include "engine/reflection/describe.h"
#include "metagame/configuration/data/record_lookup.h"

namespace korvath {
namespace {

// Gives null when no visible record has the id. Hidden records are left out of the search itself,
// so a hidden record with the same id does not count as a second match.
template <class Record, class Id>
const Record* FindVisible(const ListConfigAsset<Record>& set, const Id& id) {
    return FindSingle(set,
                      [&](const Record& record) { return !record.IsHidden && record.Id == id; });
}

/// A hidden record is offered no more, but a player who holds it still plays with it.
template <class Record, class Id>
const Record* FindHeld(const ListConfigAsset<Record>& set, const Id& id) {
    // Two searches instead of one that ignores IsHidden: a visible and a hidden record may share
    // an id, and a single search would meet both and throw. The visible one wins.
    if (const Record* visible = FindVisible(set, id)) {
        return visible;
    }
    return FindSingle(set,
                      [&](const Record& record) { return record.IsHidden && record.Id == id; });
}

// Searches the whole tree, through objects and arrays, for either marker. Only the key counts,
// whatever its value; a plain string or number gives false.
bool Includes(const Json& json) {
    if (json.IsObject()) {
        return json.Contains("$include") || json.Contains("$includeFolder") ||
               std::ranges::any_of(json.Members(), [](const Json::Member& member) {
                   return Includes(member.second);
               });
    }
    return json.IsArray() && std::ranges::any_of(json.Items(), Includes);
}

/// Replaces each {"$include": id} by that asset, and each {"$includeFolder": folder} by the items
/// of all the tables in that folder. Included assets cannot include others.
void ExpandIncludes(Json& json, const std::string& path = {}) {
    // Works in place and looks for a marker before going deeper. An object with a marker is
    // replaced whole, so other members beside the marker are lost, and "$include" wins if both are
    // there.
    ContentLibrary& library = ContentLibrary::Current();
    if (const Json* id = json.Find("$include")) {
        // Copied out first, because id points into json, which the next line overwrites.
        const std::string included = id->AsString();
        json = library.Document(included);
        // The check covers the included asset at any depth. It also means that expansion stops
        // here, so assets that name each other cannot send it round in circles.
        if (Includes(json)) {
            throw DataError(
                fmt::format("{}: {} includes another asset, which an included one cannot", path,
                            library.FileOf(included)));
        }
    } else if (const Json* folder = json.Find("$includeFolder")) {
        // Tables with 3 and 2 items give one array of 5, in the order in which the library lists
        // the tables. The result is a bare array without an "Items" member, so the marker belongs
        // where a list is expected, while "$include" brings in the document as it is.
        Json items = Json::Array();
        for (const std::string& table : library.Ids(folder->AsString())) {
            for (const Json& item : library.Document(table)["Items"].Items()) {
                items.Add(item);
            }
        }
        json = std::move(items);
    } else if (json.IsObject()) {
        // The path serves only the error text. It grows by one name a level, as in
        // "Campaign.RegularRewardSet", and the test for empty keeps a dot from leading it.
        for (Json::Member& member : json.Members()) {
            ExpandIncludes(member.second, path.empty() ? member.first : path + "." + member.first);
        }
    }
}

} // namespace

// The empty id is refused before the search, so a caller's slip shows as an ArgumentError and not
// as a missing record.
const CharacterConfig& GameConfig::GetCharacterConfig(const CharacterId& characterId) const {
    AssertUtils::NotEmpty(characterId, "characterId");
    return RequireRecord(FindVisible(CharacterSet, characterId), "CharacterConfig with id",
                         characterId.ToString());
}

// Differs from GetCharacterConfig only in the search. Use it for what a player already owns; with
// it, a shop or a reward would bring hidden characters back.
const CharacterConfig& GameConfig::GetHeldCharacterConfig(const CharacterId& characterId) const {
    AssertUtils::NotEmpty(characterId, "characterId");
    return RequireRecord(FindHeld(CharacterSet, characterId), "CharacterConfig with id",
                         characterId.ToString());
}

// Keyed by the character, so each may have one default skin at most. CharacterSet is not
// consulted, and a hidden character's skin is found as well.
const DefaultCharacterSkinConfig&
GameConfig::GetDefaultCharacterSkinConfig(const CharacterId& characterId) const {
    AssertUtils::NotEmpty(characterId, "characterId");
    return RequireRecord(
        FindSingle(DefaultCharacterSkinSet, &DefaultCharacterSkinConfig::CharacterId, characterId),
        "DefaultCharacterSkinConfig for character", characterId.ToString());
}

const SkillConfig& GameConfig::GetSkillConfig(const SkillId& skillId) const {
    AssertUtils::NotEmpty(skillId, "skillId");
    return RequireRecord(FindVisible(SkillSet, skillId), "SkillConfig with id", skillId.ToString());
}

// The counterpart of GetHeldCharacterConfig for skills: visible first, then hidden.
const SkillConfig& GameConfig::GetHeldSkillConfig(const SkillId& skillId) const {
    AssertUtils::NotEmpty(skillId, "skillId");
    return RequireRecord(FindHeld(SkillSet, skillId), "SkillConfig with id", skillId.ToString());
}

const EnemyConfig& GameConfig::GetEnemyConfig(const UnitId& enemyId) const {
    AssertUtils::NotEmpty(enemyId, "enemyId");
    // One record can serve many units, so the match is membership in its list. A unit listed in
    // two records makes the look-up throw, even if both records say the same.
    const auto listsEnemy = [&](const EnemyConfig& record) {
        return Contains(record.Units, enemyId);
    };
    return RequireRecord(FindSingle(EnemySet, listsEnemy), "EnemyConfig for enemy with id",
                         enemyId.ToString());
}

const ContentPackConfig&
GameConfig::GetContentPackConfig(const ContentPackId& contentPackId) const {
    AssertUtils::NotEmpty(contentPackId, "contentPackId");
    return RequireRecord(FindSingle(ContentPackSet, &ContentPackConfig::Id, contentPackId),
                         "ContentPackConfig with id", contentPackId.ToString());
}

const ChestConfig& GameConfig::GetChestConfig(const ChestId& chestId) const {
    AssertUtils::NotEmpty(chestId, "chestId");
    return RequireRecord(FindSingle(ChestSet, &ChestConfig::Id, chestId), "ChestConfig with id",
                         chestId.ToString());
}

// Goes by level and not by id: with records for levels 1 and 10, level 12 gets the one for 10. A
// level before the first record throws, so the table should begin at the lowest level that is
// asked for.
const WelcomeChestConfig& GameConfig::GetWelcomeChestConfig(int campaignLevel) const {
    return RequireRecord(FindLastReached(WelcomeChestSet.Items, campaignLevel),
                         "WelcomeChestConfig for campaign level", campaignLevel);
}

// Follows the same rule as the welcome chest, over its own table.
const GoldenChestConfig& GameConfig::GetGoldenChestConfig(int campaignLevel) const {
    return RequireRecord(FindLastReached(GoldenChestSet.Items, campaignLevel),
                         "GoldenChestConfig for campaign level", campaignLevel);
}

const OfferConfig& GameConfig::GetOfferConfig(const OfferId& offerId) const {
    AssertUtils::NotEmpty(offerId, "offerId");
    return RequireRecord(FindSingle(OfferSet, &OfferConfig::Id, offerId), "OfferConfig with id",
                         offerId.ToString());
}

// A product is found through the offer it sells, so two products with the same offer would make
// this throw.
const ShopProductConfig& GameConfig::GetShopProductConfig(const OfferId& offerId) const {
    AssertUtils::NotEmpty(offerId, "offerId");
    return RequireRecord(FindSingle(ShopProductSet, &ShopProductConfig::OfferId, offerId),
                         "ShopProductConfig with offer id", offerId.ToString());
}

const InAppPurchase&
GameConfig::GetInAppPurchaseConfig(const InAppPurchaseId& inAppPurchaseId) const {
    AssertUtils::NotEmpty(inAppPurchaseId, "inAppPurchaseId");
    return RequireRecord(FindSingle(InAppPurchaseSet, &InAppPurchase::Id, inAppPurchaseId),
                         "InAppPurchase with in-app purchase id", inAppPurchaseId.ToString());
}

// Keyed by character, so a character may stand in one promo record at most.
const PromoCharacterConfig&
GameConfig::GetPromoCharacterConfig(const CharacterId& characterId) const {
    return RequireRecord(
        FindSingle(PromoCharacterSet.Items, &PromoCharacterConfig::CharacterId, characterId),
        "PromoCharacterConfig for character id", characterId.ToString());
}

KORVATH_DESCRIBE(GameConfig) {
    type.Field("Version", &Self::Version)
        .Field("GameSettings", &Self::GameSettings)
        .Field("GameFeatures", &Self::GameFeatures)
        .Field("ANRWatchDog", &Self::ANRWatchDog)
        .Field("QualitySettings", &Self::QualitySettings)
        .Field("Ad", &Self::Ad)
        .Field("StartGameContentPackId", &Self::StartGameContentPackId)
        .Field("StarterPackOffer", &Self::StarterPackOffer)
        .Field("Campaign", &Self::Campaign)
        .Field("DailyRewards", &Self::DailyRewards)
        .Field("DynamicReward", &Self::DynamicReward)
        .Field("PremiumSubscription", &Self::PremiumSubscription)
        .Field("InAppPurchaseSet", &Self::InAppPurchaseSet)
        .Field("CharacterSet", &Self::CharacterSet)
        .Field("ContentPackSet", &Self::ContentPackSet)
        .Field("ChestSet", &Self::ChestSet)
        .Field("WelcomeChestSet", &Self::WelcomeChestSet)
        .Field("GoldenChestSet", &Self::GoldenChestSet)
        .Field("OfferSet", &Self::OfferSet)
        .Field("ShopProductSet", &Self::ShopProductSet)
        .Field("EnemySet", &Self::EnemySet)
        .Field("SkillSet", &Self::SkillSet)
        .Field("RateUs", &Self::RateUs)
        .Field("AttributionEvents", &Self::AttributionEvents)
        .Field("CharacterUnlockSequenceSet", &Self::CharacterUnlockSequenceSet)
        .Field("Roulette", &Self::Roulette)
        .Field("PromoCharacterSet", &Self::PromoCharacterSet)
        .Field("DefaultCharacterSkinSet", &Self::DefaultCharacterSkinSet);
    // Takes over the reading of the whole config, because the markers must be gone before the
    // fields above are matched with members.
    type.Convert([](Self& self, const Json& json, DataReader& reader) {
        // The source is const and the expansion rewrites what it is given, so it works on a copy.
        Json whole = json;
        ExpandIncludes(whole);
        reader.ReadMembers(whole, ObjectRef::Of(self));
    });
}

} // namespace korvath
