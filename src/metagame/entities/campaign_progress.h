#pragma once

#include "metagame/core/content.h"
#include "metagame/core/meta_game_type.h"
#include "metagame/entities/character_unlock.h"

namespace korvath {

class ICampaignConfiguration;
class IPremiumSubscription;
class IPrice;
struct CampaignProgressState;

/// Where the player is in the campaign, and what the level won last has paid and offers.
class CampaignProgress {
public:
    CampaignProgress(CampaignProgressState& state,
                     const ICampaignConfiguration& campaignConfiguration,
                     CharacterUnlock characterUnlock,
                     std::shared_ptr<IPremiumSubscription> premiumSubscription);

    /// The level to play next.
    int CurrentLevel() const;
    void SetCurrentLevel(int level) const;
    int LevelsCompleted() const { return CurrentLevel() - 1; }
    bool IsLastCompletedLevelBoss() const;
    MetaGameType LastMetaGameType() const;

    /// The level's own reward, its loot, then the parts of the next character. Empty before the
    /// first win.
    std::vector<ContentItem> LastRegularReward() const;
    /// The same for winning the current level with that loot, before it is won.
    std::vector<ContentItem>
    NextRegularReward(const std::vector<std::shared_ptr<IContent>>& loot) const;
    /// The first resource of that currency in the above; an amount of 0 when there is none.
    template <class TResource>
    TResource GetLastRegularResourceReward() const {
        for (const ContentItem& item : LastRegularReward()) {
            if (const TResource* resource = item.ResourceAs<TResource>()) {
                return *resource;
            }
        }
        return TResource();
    }

    /// Throws InvalidOperationError before the first win.
    ChestId LastChestReward() const;
    const IPrice& LastChestRewardPrice() const;
    /// The same at every call, until the next win.
    std::vector<ContentItem> LastCaseReward() const;

    /// Only moves the campaign on. ICampaignService::CompleteLevel also pays and saves.
    void CompleteLevel(std::vector<std::shared_ptr<IContent>> loot, bool isBoss) const;

private:
    std::vector<ContentItem>
    RegularReward(int levelsCompleted, const std::vector<std::shared_ptr<IContent>>& loot) const;
    int& CasesShownCount() const;

    CampaignProgressState* _state;
    const ICampaignConfiguration* _configuration;
    CharacterUnlock _characterUnlock;
    std::shared_ptr<IPremiumSubscription> _premiumSubscription;
};

} // namespace korvath
