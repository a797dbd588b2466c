/*
 * Keeps counters inside the live saved game and writes that game out after each change. The
 * providers hold no numbers of their own: they ask the shared storage for the record on every
 * call, change it in place through Increase, then call Save(). The general counters and the
 * session level need a game to exist, since Get() throws without one, while the purchase counters
 * then read as 0.
 */
#include "metagame/services/stats_providers.h"

#include "engine/injection/container.h"
#include "metagame/core/assert_utils.h"
#include "metagame/storage/game_state_storage.h"

namespace korvath {
namespace {

// The sum is made in 64 bits so that it cannot overflow before SaturatedAmount sees it: 2147483647
// + 1 is 2147483648 there, where a plain int addition would be undefined.
void Increase(int& counter, int amount = 1) {
    counter = SaturatedAmount(std::int64_t{counter} + amount);
}

class InternalStatsProvider final : public IInternalStatsProvider {
public:
    explicit InternalStatsProvider(IGameStateStorage& storage) : _storage(storage) {}

    int GetStatValue(const std::string& statName) const override {
        const int* count = Find(statName);
        return count ? *count : 0;
    }

    void IncrementStatValue(const std::string& statName) override {
        int* count = Find(statName);
        // A new name starts at 0 and is raised at once, so its first count is stored as 1. Both
        // branches give the stored int itself, not a copy.
        Increase(count ? *count : Stats().Data.emplace_back(statName, 0).second);
        _storage.Save();
    }

    void IncrementCumulativeIncome(int amount) override {
        Increase(Stats().CumulativeIncome, amount);
        _storage.Save();
    }

    void IncrementCumulativeExpense(int amount) override {
        Increase(Stats().CumulativeExpense, amount);
        _storage.Save();
    }

    void WatchRewardedAd() override {
        Increase(Stats().RewardedAdWatchedCount);
        Stats().RewardedAdLastWatchedAtCampaignLevel = _storage.Get().CampaignProgress.CurrentLevel;
        _storage.Save();
    }

    int CumulativeIncome() const override { return Stats().CumulativeIncome; }
    int CumulativeExpense() const override { return Stats().CumulativeExpense; }
    int RewardedAdWatchedCount() const override { return Stats().RewardedAdWatchedCount; }
    int RewardedAdLastWatchedAtCampaignLevel() const override {
        return Stats().RewardedAdLastWatchedAtCampaignLevel;
    }

private:
    // Fetched anew at each use, because the storage can make another game the live one; a
    // reference kept here would go on counting in the replaced game.
    InternalStatsState& Stats() const { return _storage.Get().InternalStats; }

    // The pointer leads into a vector, so it is good only until the next entry is added.
    int* Find(const std::string& statName) const {
        AssertUtils::NotEmpty(statName, "statName");
        for (auto& [name, count] : Stats().Data) {
            if (name == statName) {
                return &count;
            }
        }
        return nullptr;
    }

    IGameStateStorage& _storage;
};

class InAppPurchaseStatsProvider final : public IInAppPurchaseStatsProvider {
public:
    explicit InAppPurchaseStatsProvider(IGameStateStorage& storage) : _storage(storage) {}

    int GetCount() const override {
        const InAppPurchaseStatsState* stats = TryGet();
        return stats ? stats->Count : 0;
    }

    double GetTotalUSD() const override {
        const InAppPurchaseStatsState* stats = TryGet();
        return stats ? stats->TotalUSD : 0.0;
    }

    void MakePurchase(double purchasePriceUSD) override {
        if (InAppPurchaseStatsState* stats = TryGet()) {
            Increase(stats->Count);
            stats->TotalUSD += purchasePriceUSD;
            _storage.Save();
        }
    }

private:
    // Turns the exception for a missing or unreadable game into null, which the callers take as 0
    // or as nothing to count.
    InAppPurchaseStatsState* TryGet() const {
        try {
            return &_storage.Get().InAppPurchaseStats;
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    IGameStateStorage& _storage;
};

class CampaignStatsProvider final : public ICampaignStatsProvider {
public:
    explicit CampaignStatsProvider(IGameStateStorage& storage) : _storage(storage) {}

    int GetLevelInSession() const override { return _storage.Get().CampaignStats.LevelInSession; }

    void IncrementLevelInSession() override {
        // Saved with the rest, yet set back to 0 when the storage loads a game.
        Increase(_storage.Get().CampaignStats.LevelInSession);
        _storage.Save();
    }

private:
    IGameStateStorage& _storage;
};

} // namespace

void BindStatsProviders(Container& container) {
    container.Bind<IInternalStatsProvider, InternalStatsProvider>();
    container.Bind<IInAppPurchaseStatsProvider, InAppPurchaseStatsProvider>();
    container.Bind<ICampaignStatsProvider, CampaignStatsProvider>();
}

} // namespace korvath
