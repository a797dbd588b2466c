/*
 * Works on a saved state that it only points to, so its const methods still change the game.
 * CompleteLevel moves the level on and records the boss flag, the loot and a fresh case seed. The
 * methods about the last level then derive its rewards from those, for LevelsCompleted, which is
 * the current level minus one. Rewards are only worked out here; nothing is paid.
 */
#include "metagame/entities/campaign_progress.h"

#include "engine/core/engine.h"
#include "metagame/configuration/campaign_configuration.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/prices.h"
#include "metagame/core/random_service.h"
#include "metagame/entities/premium_subscription.h"
#include "metagame/state/game_state.h"

#include <limits>

namespace korvath {
namespace {

/// Shared by every CampaignProgress and never saved, so the cases shown are the cases paid.
struct CaseRewardSeed {
    int value = 0;
};

} // namespace

CampaignProgress::CampaignProgress(CampaignProgressState& state,
                                   const ICampaignConfiguration& campaignConfiguration,
                                   CharacterUnlock characterUnlock,
                                   std::shared_ptr<IPremiumSubscription> premiumSubscription)
    : _state(&state), _configuration(&campaignConfiguration),
      _characterUnlock(std::move(characterUnlock)),
      _premiumSubscription(std::move(premiumSubscription)) {
    // Checks the member, because the parameter is already empty after the move.
    AssertUtils::NotNull(_premiumSubscription, "premiumSubscription");
}

int CampaignProgress::CurrentLevel() const {
    return _state->CurrentLevel;
}

// Moves only the level. The boss flag, the loot and the case counters stay those of the last
// CompleteLevel.
void CampaignProgress::SetCurrentLevel(int level) const {
    _state->CurrentLevel = level;
}

bool CampaignProgress::IsLastCompletedLevelBoss() const {
    return _state->IsLastCompletedLevelBoss;
}

MetaGameType CampaignProgress::LastMetaGameType() const {
    return _configuration->GetMetaGameType(LevelsCompleted());
}

std::vector<ContentItem> CampaignProgress::LastRegularReward() const {
    return RegularReward(LevelsCompleted(), _state->LastCompletedLevelLoot);
}

std::vector<ContentItem>
CampaignProgress::NextRegularReward(const std::vector<std::shared_ptr<IContent>>& loot) const {
    // Winning the current level makes it the last completed one, so its number is passed
    // unchanged: at level 5 LevelsCompleted is 4, but the preview is for 5.
    return RegularReward(CurrentLevel(), loot);
}

std::vector<ContentItem>
CampaignProgress::RegularReward(int levelsCompleted,
                                const std::vector<std::shared_ptr<IContent>>& loot) const {
    if (levelsCompleted < 1) {
        return {};
    }
    std::vector<ContentItem> items = _configuration->GetRegularReward(levelsCompleted);
    for (const std::shared_ptr<IContent>& content : loot) {
        items.emplace_back(content, Rarity::Common, true);
    }
    const float multiplier = _premiumSubscription->CharacterPartsMultiplier();
    // Nothing is added once the unlock sequence is finished, but a character whose required level
    // isn't reached yet adds an item of 0 parts.
    if (const auto parts = _characterUnlock.GetCampaignReward(levelsCompleted, multiplier)) {
        items.push_back(ContentItem::Of(*parts));
    }
    return items;
}

ChestId CampaignProgress::LastChestReward() const {
    if (LevelsCompleted() < 1) {
        throw InvalidOperationError("Complete at least one level");
    }
    return _configuration->GetChestReward(LevelsCompleted(), IsLastCompletedLevelBoss());
}

const IPrice& CampaignProgress::LastChestRewardPrice() const {
    return LevelsCompleted() < 1
               ? ResourcePrice::Zero()
               : _configuration->GetChestRewardPrice(LevelsCompleted(), IsLastCompletedLevelBoss());
}

std::vector<ContentItem> CampaignProgress::LastCaseReward() const {
    if (CasesShownCount() <= 0) {
        return {};
    }
    // A new generator from the stored seed at each call repeats the same draws, so looking at the
    // cases doesn't change them.
    DefaultRandomService random(Engine::Get<CaseRewardSeed>().value);
    return _configuration->GetCaseReward(LevelsCompleted(), CasesShownCount(),
                                         IsLastCompletedLevelBoss(), random);
}

void CampaignProgress::CompleteLevel(std::vector<std::shared_ptr<IContent>> loot,
                                     bool isBoss) const {
    // At the largest int the level stays put, since adding to it would overflow.
    if (_state->CurrentLevel < std::numeric_limits<int>::max()) {
        ++_state->CurrentLevel;
    }
    _state->IsLastCompletedLevelBoss = isBoss;
    _state->LastCompletedLevelLoot = std::move(loot);
    Engine::Get<CaseRewardSeed>().value = static_cast<int>(Random::Shared().NextBits());
    // Needs the new level and boss flag in place: the meta game is looked up by LevelsCompleted,
    // and the flag picks the counter to raise.
    if (LastMetaGameType() == MetaGameType::Cases) {
        ++CasesShownCount();
    }
}

// Returns a reference into the saved state, which is what lets CompleteLevel increment it.
int& CampaignProgress::CasesShownCount() const {
    return IsLastCompletedLevelBoss() ? _state->BossCasesMetaGameShownCount
                                      : _state->CasesMetaGameShownCount;
}

} // namespace korvath
