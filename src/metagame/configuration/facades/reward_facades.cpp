/*
 * Works out what a player receives: cash and cases after campaign levels, chests, content packs,
 * daily rewards and the subscription's daily item. Campaign rewards and cases each follow one of
 * two paths, chosen by a feature switch at every call: amounts computed from the level by
 * DynamicRewardConfiguration, or records listed in the tables. Reward lists taken from the tables
 * are cloned before they are handed out. Random choices use the IRandomService that the caller
 * passes in, so the facades hold no random state.
 */
#include "engine/injection/container.h"
#include "metagame/configuration/campaign_configuration.h"
#include "metagame/configuration/content_pack_configuration.h"
#include "metagame/configuration/daily_rewards_configuration.h"
#include "metagame/configuration/data/record_lookup.h"
#include "metagame/configuration/facades/configuration_facade.h"
#include "metagame/configuration/facades/facades.h"
#include "metagame/core/random_service.h"
#include "utility/random/enumerable_extensions.h"

namespace korvath {
namespace {

// Draws one record of the set at random and returns a copy of it. `name` serves only to say what
// was wanted when there is nothing to draw.
template <class Record>
Record AnyRecord(const ListConfigAsset<Record>& set, std::string_view name,
                 IRandomService& random) {
    const std::optional<Record> record = IEnumerableExtensions::SelectRandom(set.Items, random);
    // RequireRecord works on a pointer, so an empty optional is passed as null. Returning by value
    // copies the record before the local one goes away.
    return RequireRecord(record ? &*record : nullptr, "any", name);
}

/// To the nearest multiple of `step`; halves go away from zero.
int RoundToStep(long double amount, int step) {
    // Designers think in decimals, where 0.15 is exact. The nudge settles their ties the same way.
    const long double rounded = std::round(amount / step * (1.0L + 1e-15L)) * step;
    // Written as a negated test so that NaN is refused too, since every comparison with NaN is
    // false. It must come before the cast, which is undefined for a value that int cannot hold.
    if (!(std::abs(rounded) <= std::numeric_limits<int>::max())) {
        throw std::overflow_error("Value was either too large or too small for a cash reward.");
    }
    return static_cast<int>(rounded);
}

// Computes rewards from the level and a few parameters instead of a table. Cash follows the
// base-two logarithm of the level, so each doubling of the level adds the same amount before
// rounding.
class DynamicRewardConfiguration final : public ConfigurationFacade<IDynamicRewardConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    ContentItem GetRegularReward(int level) const override {
        return ContentItem::Of(Cash(GetBaseCashReward(level)));
    }

    // Returns every case, not a chosen one: the weights decide only the order in which they come.
    // With a small case of 400, an ordinary level gives 400, 800 and 1200 as common cases, and a
    // boss level gives 400 and 1200 as rare ones.
    std::vector<ContentItem> GetCasesReward(int campaignLevel, bool isBossLevel,
                                            IRandomService& randomService) const override {
        // Held in 64 bits because three times a large int would overflow; SaturatedAmount then
        // brings the product down to an amount for Cash.
        const std::int64_t small = GetSmallCaseReward(campaignLevel, isBossLevel);
        const std::vector<int>& weights =
            isBossLevel ? Config().BossCaseDropChance : Config().BaseCaseDropChance;
        std::vector<ContentDropData> candidates;
        for (const int factor : isBossLevel ? std::vector{1, 3} : std::vector{1, 2, 3}) {
            const Cash cash(SaturatedAmount(small * factor));
            // The number of candidates so far is the index of the next weight, so on boss levels
            // the second weight belongs to factor 3. The list needs three weights, or two for
            // bosses; at() throws if it is shorter.
            candidates.push_back(
                {weights.at(candidates.size()), std::make_shared<ResourceContent>(cash)});
        }

        std::vector<ContentItem> cases;
        // Draws without putting back. With weights 70, 20 and 10, once the first has been drawn
        // the next draw is between 20 and 10. Each pass removes the drawn candidate, which is what
        // ends the loop.
        while (!candidates.empty()) {
            // A copy, because the erasure below moves the elements of the vector while still
            // comparing with this one.
            const ContentDropData drawn = IEnumerableExtensions::SelectWeightedRandom(
                candidates, &ContentDropData::Weight, randomService);
            cases.emplace_back(drawn.Content, isBossLevel ? Rarity::Rare : Rarity::Common, true);
            std::erase_if(candidates, [&](const ContentDropData& candidate) {
                // Compares pointers, not amounts. Each candidate has its own object, so just one
                // is removed even when amounts are equal, as when the small case is 0.
                return candidate.Content == drawn.Content;
            });
        }
        return cases;
    }

private:
    const DynamicRewardConfig& Config() const { return Root().DynamicReward; }

    // With a base revenue of 100 and a multiplier of 0.5, level 1 gives 100, level 2 gives 150 and
    // level 8 gives 100 * (1 + 3 * 0.5) = 250. Levels start at 1: the logarithm of 0 is minus
    // infinity and that of a negative number is NaN, and RoundToStep throws for both.
    int GetBaseCashReward(int level) const {
        // The seven digits that the designer wrote, not the float nearest to them.
        const long double growth =
            Json::Parse(fmt::format("{:.7g}", Config().BaseRevenueMultiplier)).AsDouble();
        const long double doublings = std::log2(static_cast<long double>(level));
        return RoundToStep(Config().BaseRevenue * (1.0L + doublings * growth), 10);
    }

    // Adds the extra to the regular reward, which is already rounded to tens, and rounds again to
    // hundreds: 250 + 120 = 370 becomes 400.
    int GetSmallCaseReward(int level, bool isBoss) const {
        const long double extra = isBoss ? Config().BossCaseBaseRevenue : Config().CaseBaseRevenue;
        return RoundToStep(GetBaseCashReward(level) + extra, 100);
    }
};

class CampaignConfiguration final : public ConfigurationFacade<ICampaignConfiguration> {
public:
    // Besides the provider this takes the computed rewards, kept by reference, so that object must
    // outlive this one.
    CampaignConfiguration(IGameConfigProvider& gameConfigProvider,
                          IDynamicRewardConfiguration& dynamicRewardConfiguration)
        : ConfigurationFacade(gameConfigProvider), _dynamicRewards(dynamicRewardConfiguration) {}

    std::string LevelsDatabaseId() const override { return Config().LevelsDatabaseId; }

    std::vector<ContentItem> GetRegularReward(int campaignLevel) const override {
        // With the switch on, the reward is a single cash item and the table is not consulted, so
        // the level needs no record there.
        if (Root().GameFeatures.IsDynamicRegularRewardEnabled) {
            return {_dynamicRewards.GetRegularReward(campaignLevel)};
        }
        return CloneAll(Config().GetRegularRewardConfig(campaignLevel).Rewards);
    }

    ChestId GetChestReward(int campaignLevel, bool isBossLevel) const override {
        return Config().GetChestRewardConfig(campaignLevel, isBossLevel).ChestId;
    }

    const IPrice& GetChestRewardPrice(int campaignLevel, bool isBossLevel) const override {
        return *Config().GetChestRewardConfig(campaignLevel, isBossLevel).Price;
    }

    std::vector<SkillId> GetSkillsForTrying(int campaignLevel) const override {
        std::vector<SkillId> ids;
        for (const TrySkillConfig& record : Config().GetTrySkillConfigs(campaignLevel)) {
            ids.push_back(record.SkillId);
        }
        return ids;
    }

    std::vector<OfferId> GetOneTimeOffers(int campaignLevel) const override {
        std::vector<OfferId> ids;
        for (const OneTimeOfferConfig& record : Config().GetOneTimeOfferConfigs(campaignLevel)) {
            ids.push_back(record.OfferId);
        }
        return ids;
    }

    // `metaGameShownCount` starts at 1. The first showings walk through the set in order, and
    // later ones draw from the whole set: with three records, counts 1 to 3 give the first, second
    // and third, and count 4 gives any of them. The computed path ignores the count, but a count
    // of 0 is refused on both.
    std::vector<ContentItem> GetCaseReward(int campaignLevel, int metaGameShownCount,
                                           bool isBossLevel,
                                           IRandomService& randomService) const override {
        AssertUtils::IsValidArg(metaGameShownCount > 0, "metaGameShownCount");
        if (Root().GameFeatures.IsDynamicCasesRewardEnabled) {
            return _dynamicRewards.GetCasesReward(campaignLevel, isBossLevel, randomService);
        }
        const CampaignCaseRewardSetConfig& set =
            isBossLevel ? Config().BossCaseRewardSet : Config().CaseRewardSet;
        if (metaGameShownCount <= set.Count()) {
            return CloneAll(set[metaGameShownCount - 1].Rewards);
        }
        return CloneAll(AnyRecord(set, "CampaignCaseRewardConfig", randomService).Rewards);
    }

    MetaGameType GetMetaGameType(int campaignLevel) const override {
        return Config().GetCampaignMetaGameTypeConfig(campaignLevel).MetaGameType;
    }

private:
    const CampaignConfig& Config() const { return Root().Campaign; }

    IDynamicRewardConfiguration& _dynamicRewards;
};

class ContentPackConfiguration final : public ConfigurationFacade<IContentPackConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    bool ShouldDropAll(const ContentPackId& contentPackId) const override {
        return Pack(contentPackId).DropAll;
    }

    int GetDropCount(const ContentPackId& contentPackId,
                     IRandomService& randomService) const override {
        return IEnumerableExtensions::SelectWeightedRandom(Pack(contentPackId).DropCountSet,
                                                           &ContentPackDropCountConfig::Weight,
                                                           randomService)
            .Count;
    }

    Rarity GetDropRarity(const ContentPackId& contentPackId,
                         IRandomService& randomService) const override {
        return IEnumerableExtensions::SelectWeightedRandom(Pack(contentPackId).DropRaritySet,
                                                           &ContentPackDropRarityConfig::Weight,
                                                           randomService)
            .Rarity;
    }

    // Flattens the groups into one list in table order and pairs each entry with the rarity of its
    // group, which the entry itself does not carry here. The other overload returns the stored
    // list of a single rarity.
    std::vector<std::pair<ContentDropData, Rarity>>
    GetContentDrop(const ContentPackId& contentPackId) const override {
        std::vector<std::pair<ContentDropData, Rarity>> entries;
        for (const ContentPackDropConfig& group : Pack(contentPackId).DropSet) {
            for (const ContentDropData& entry : group.ContentDrop) {
                entries.emplace_back(entry, group.Rarity);
            }
        }
        return entries;
    }

    const std::vector<ContentDropData>& GetContentDrop(const ContentPackId& contentPackId,
                                                       Rarity rarity) const override {
        return Pack(contentPackId).GetContentPackDropConfig(rarity).ContentDrop;
    }

private:
    const ContentPackConfig& Pack(const ContentPackId& id) const {
        return Root().GetContentPackConfig(id);
    }
};

class ChestConfiguration final : public ConfigurationFacade<IChestConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    ContentPackId GetContentPack(const ChestId& chestId) const override {
        return Root().GetChestConfig(chestId).ContentPackId;
    }
    ChestId GetWelcome(int campaignLevel) const override {
        return Root().GetWelcomeChestConfig(campaignLevel).ChestId;
    }
};

class GoldenChestConfiguration final : public ConfigurationFacade<IGoldenChestConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    ChestId GetChest(int campaignLevel) const override {
        return Root().GetGoldenChestConfig(campaignLevel).ChestId;
    }
    const HeroToken& GetOpenPrice(int campaignLevel) const override {
        return Root().GetGoldenChestConfig(campaignLevel).OpenPrice;
    }
};

class DailyRewardsConfiguration final : public ConfigurationFacade<IDailyRewardsConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    TimeSpan TimerRefreshTimestamp() const override {
        return Root().DailyRewards.RefreshTimerAtUtc();
    }
    // Draws only the id. The caller can keep it and pass it to GetRewards, which makes no draw, so
    // the same set is found again.
    std::string GetRewardSetId(IRandomService& randomService) const override {
        return AnyRecord(Root().DailyRewards.RewardSets, "DailyRewardSetConfig", randomService).Id;
    }
    std::vector<ContentItem> GetRewards(const std::string& rewardSetId) const override {
        AssertUtils::NotEmpty(rewardSetId, "rewardSetId");
        return CloneAll(Root().DailyRewards.GetDailyRewardSetConfig(rewardSetId).Rewards);
    }
};

class PremiumSubscriptionConfiguration final
    : public ConfigurationFacade<IPremiumSubscriptionConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    InAppPurchaseId PurchaseId() const override { return Root().PremiumSubscription.PurchaseId; }
    ContentItem DailyReward() const override {
        const ContentItem& reward = Root().PremiumSubscription.DailyReward;
        // Checked before cloning, so that a subscription without a reward is reported by name.
        AssertUtils::NotNull(reward.Content, "DailyReward");
        return reward.Clone();
    }
    float CharacterPartsMultiplier() const override {
        return Root().PremiumSubscription.CharacterPartsMultiplier;
    }
};

} // namespace

// CampaignConfiguration is built from the IDynamicRewardConfiguration bound here as well as from
// the provider, so those two lines belong together.
void BindRewardFacades(Container& container) {
    container.Bind<IDynamicRewardConfiguration, DynamicRewardConfiguration>();
    container.Bind<ICampaignConfiguration, CampaignConfiguration>();
    container.Bind<IContentPackConfiguration, ContentPackConfiguration>();
    container.Bind<IChestConfiguration, ChestConfiguration>();
    container.Bind<IGoldenChestConfiguration, GoldenChestConfiguration>();
    container.Bind<IDailyRewardsConfiguration, DailyRewardsConfiguration>();
    container.Bind<IPremiumSubscriptionConfiguration, PremiumSubscriptionConfiguration>();
}

} // namespace korvath
