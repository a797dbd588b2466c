/*
 * Names the members of GameState and of the records declared around it, so that a saved game can
 * be written and read by name. Each description covers one record, and a member that is itself
 * such a record leads on to that record's own description, down to the timers. The strings are the
 * names in existing saves, so changing one leaves the value saved under the old name with no
 * member to go to.
 */
#include "metagame/state/game_state.h"

#include "engine/reflection/describe.h"

namespace korvath {

// The storage also uses these names to tell a game from another document. One of them at the top
// level, in upper or lower case, is enough: an object with "deviceid" passes that check, and an
// empty object is refused with a SerializationError.
KORVATH_DESCRIBE(GameState) {
    type.Field("DeviceId", &Self::DeviceId)
        .Field("ApplicationStore", &Self::ApplicationStore)
        .Field("ClientVersion", &Self::ClientVersion)
        .Field("ABTestGroup", &Self::ABTestGroup)
        .Field("IsWelcomeChestShown", &Self::IsWelcomeChestShown)
        .Field("IsNoAdsPurchased", &Self::IsNoAdsPurchased)
        .Field("IsFamilyPolicyAgreed", &Self::IsFamilyPolicyAgreed)
        .Field("IsMajorVersionUpdate", &Self::IsMajorVersionUpdate)
        .Field("QualityLevel", &Self::QualityLevel)
        .Field("CreatedAt", &Self::CreatedAt)
        .Field("Inventory", &Self::Inventory)
        .Field("Player", &Self::Player)
        .Field("CampaignProgress", &Self::CampaignProgress)
        .Field("CharacterSet", &Self::CharacterSet)
        .Field("OfferSet", &Self::OfferSet)
        .Field("NotConsumedContent", &Self::NotConsumedContent)
        .Field("InAppPurchaseStats", &Self::InAppPurchaseStats)
        .Field("CampaignStats", &Self::CampaignStats)
        .Field("TutorialProgress", &Self::TutorialProgress)
        .Field("DailyRewards", &Self::DailyRewards)
        .Field("InternalStats", &Self::InternalStats)
        .Field("StarterPackOffer", &Self::StarterPackOffer)
        .Field("CharacterUnlock", &Self::CharacterUnlock)
        .Field("PremiumSubscription", &Self::PremiumSubscription)
        .Field("PromoCharacters", &Self::PromoCharacters);
}

KORVATH_DESCRIBE(InventoryState) {
    type.Field("Cash", &Self::Cash)
        .Field("HeroTokens", &Self::HeroTokens)
        .Field("AdTokens", &Self::AdTokens)
        .Field("CharacterShards", &Self::CharacterShards)
        .Field("Chests", &Self::Chests)
        .Field("CharacterParts", &Self::CharacterParts);
}

KORVATH_DESCRIBE(PlayerState) {
    type.Field("Nickname", &Self::Nickname).Field("Country", &Self::Country);
}

KORVATH_DESCRIBE(CampaignProgressState) {
    type.Field("CurrentLevel", &Self::CurrentLevel)
        .Field("LastCompletedLevelLoot", &Self::LastCompletedLevelLoot)
        .Field("IsLastCompletedLevelBoss", &Self::IsLastCompletedLevelBoss)
        .Field("CasesMetaGameShownCount", &Self::CasesMetaGameShownCount)
        .Field("BossCasesMetaGameShownCount", &Self::BossCasesMetaGameShownCount);
}

// A saved 7 does not come back as 7: the storage sets this to 0 right after loading.
KORVATH_DESCRIBE(CampaignStatsState) {
    type.Field("LevelInSession", &Self::LevelInSession);
}

// Lent characters are saved in a list of their own, so they can still be told from the owned ones
// after a restart.
KORVATH_DESCRIBE(CharacterSetState) {
    type.Field("SelectedCharacter", &Self::SelectedCharacter)
        .Field("PreviousSelectedCharacter", &Self::PreviousSelectedCharacter)
        .Field("Characters", &Self::Characters)
        .Field("TemporaryCharacters", &Self::TemporaryCharacters);
}

KORVATH_DESCRIBE(CharacterState) {
    type.Field("Id", &Self::Id)
        .Field("Level", &Self::Level)
        .Field("Skills", &Self::Skills)
        .Field("TemporarySkills", &Self::TemporarySkills);
}

KORVATH_DESCRIBE(SkillState) {
    type.Field("Id", &Self::Id).Field("Level", &Self::Level);
}

KORVATH_DESCRIBE(OfferSetState) {
    type.Field("Offers", &Self::Offers).Field("AcceptLog", &Self::AcceptLog);
}

// LogEntry is nested in OfferSetState but needs a description of its own, as AcceptLog holds it as
// the second half of each pair.
KORVATH_DESCRIBE(OfferSetState::LogEntry) {
    type.Field("Count", &Self::Count).Field("LastTimestamp", &Self::LastTimestamp);
}

// IsForciblyShown has no data member behind it, so it goes through a getter and a setter. The name
// keeps its place in the format: the getter gives true, and a false handed to the setter changes
// nothing.
KORVATH_DESCRIBE(OfferState) {
    type.Field("Id", &Self::Id)
        .Field("Timer", &Self::Timer)
        .Property("IsForciblyShown", &Self::IsForciblyShown, &Self::SetIsForciblyShown);
}

KORVATH_DESCRIBE(NotConsumedContentState) {
    type.Field("ChestDropResults", &Self::ChestDropResults);
}

KORVATH_DESCRIBE(InAppPurchaseStatsState) {
    type.Field("Count", &Self::Count).Field("TotalUSD", &Self::TotalUSD);
}

KORVATH_DESCRIBE(TutorialProgressState) {
    type.Field("CompletedSequences", &Self::CompletedSequences);
}

KORVATH_DESCRIBE(DailyRewardsState) {
    type.Field("RewardSetId", &Self::RewardSetId)
        .Field("ClaimedCount", &Self::ClaimedCount)
        .Field("Timer", &Self::Timer);
}

// Data is a list of pairs and not a map, so the names keep the order in which they were first
// counted.
KORVATH_DESCRIBE(InternalStatsState) {
    type.Field("Data", &Self::Data)
        .Field("CumulativeIncome", &Self::CumulativeIncome)
        .Field("CumulativeExpense", &Self::CumulativeExpense)
        .Field("RewardedAdWatchedCount", &Self::RewardedAdWatchedCount)
        .Field("RewardedAdLastWatchedAtCampaignLevel", &Self::RewardedAdLastWatchedAtCampaignLevel);
}

// ExpireDate is a whole TimerState and not a single date, so it holds a start time and a duration.
KORVATH_DESCRIBE(StarterPackOfferState) {
    type.Field("IsAvailable", &Self::IsAvailable)
        .Field("IsShowedOnce", &Self::IsShowedOnce)
        .Field("ExpireDate", &Self::ExpireDate);
}

KORVATH_DESCRIBE(CharacterUnlockState) {
    type.Field("UnlockSequence", &Self::UnlockSequence);
}

KORVATH_DESCRIBE(CharacterUnlockSequenceState) {
    type.Field("Id", &Self::Id).Field("Sequence", &Self::Sequence);
}

// Self::CharacterId is the member, which bears the same name as its type.
KORVATH_DESCRIBE(CharacterUnlockSequenceItemState) {
    type.Field("CharacterId", &Self::CharacterId)
        .Field("CampaignLevelRequired", &Self::CampaignLevelRequired)
        .Field("CharacterPartsRequired", &Self::CharacterPartsRequired)
        .Field("CharacterPartsLevelReward", &Self::CharacterPartsLevelReward)
        .Field("BoostPercent", &Self::BoostPercent);
}

KORVATH_DESCRIBE(PremiumSubscriptionState) {
    type.Field("Timer", &Self::Timer).Field("IsShown", &Self::IsShown);
}

KORVATH_DESCRIBE(PromoCharactersState) {
    type.Field("ShowLog", &Self::ShowLog);
}

// Offers, daily rewards, the starter pack and the premium subscription all hold this record, so a
// change here alters the saved format of all four.
KORVATH_DESCRIBE(TimerState) {
    type.Field("IsStarted", &Self::IsStarted)
        .Field("StartTime", &Self::StartTime)
        .Field("Duration", &Self::Duration);
}

} // namespace korvath
