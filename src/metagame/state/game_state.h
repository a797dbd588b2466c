#pragma once

#include "metagame/core/in_app_purchase.h"
#include "metagame/core/performance_settings_data.h"
#include "metagame/state/character_state.h"
#include "metagame/state/inventory_state.h"
#include "metagame/state/timed_states.h"

namespace korvath {

struct PlayerState {
    std::string Nickname;
    std::string Country;
};

struct CampaignProgressState {
    int CurrentLevel = 1; ///< The level to play next.
    std::vector<std::shared_ptr<IContent>> LastCompletedLevelLoot;
    bool IsLastCompletedLevelBoss = false;
    int CasesMetaGameShownCount = 0;
    int BossCasesMetaGameShownCount = 0;
};

struct CampaignStatsState {
    int LevelInSession = 0; ///< Levels won since the game was started.
};

struct InAppPurchaseStatsState {
    int Count = 0;
    double TotalUSD = 0.0;
};

struct TutorialProgressState {
    std::vector<std::string> CompletedSequences;
};

struct InternalStatsState {
    std::vector<std::pair<std::string, int>> Data;
    int CumulativeIncome = 0;
    int CumulativeExpense = 0;
    int RewardedAdWatchedCount = 0;
    int RewardedAdLastWatchedAtCampaignLevel = 0;
};

/// Everything of the player's progress that survives a restart. The names and the order of the
/// members, here and in every record below it, are the saved format.
struct GameState {
    std::string DeviceId;
    ApplicationStoreName ApplicationStore = ApplicationStoreName::Apple;
    std::string ClientVersion; ///< The version of the game that last migrated this save.
    std::string ABTestGroup;
    bool IsWelcomeChestShown = false;
    bool IsNoAdsPurchased = false;
    bool IsFamilyPolicyAgreed = false;
    bool IsMajorVersionUpdate = false;
    std::optional<korvath::QualityLevel> QualityLevel; ///< Nothing until the player chooses.
    DateTime CreatedAt;
    InventoryState Inventory;
    PlayerState Player;
    CampaignProgressState CampaignProgress;
    CharacterSetState CharacterSet;
    OfferSetState OfferSet;
    NotConsumedContentState NotConsumedContent;
    InAppPurchaseStatsState InAppPurchaseStats;
    CampaignStatsState CampaignStats;
    TutorialProgressState TutorialProgress;
    DailyRewardsState DailyRewards;
    InternalStatsState InternalStats;
    StarterPackOfferState StarterPackOffer;
    CharacterUnlockState CharacterUnlock;
    PremiumSubscriptionState PremiumSubscription;
    PromoCharactersState PromoCharacters;
};

} // namespace korvath
