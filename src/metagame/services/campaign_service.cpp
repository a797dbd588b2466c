/*
 * Moves the saved campaign on and pays what its levels give. The provider assembles a
 * CampaignProgress from the saved state, the configuration, the characters owned and the
 * subscription, and the service asks it for a new one in each operation. Rewards go through the
 * content model into a Game made over the same saved state, and a save follows. CompleteLevel has
 * to come first, because the chest, case and cash methods pay out of what the last level left
 * behind.
 */
#include "metagame/services/campaign_service.h"

#include "engine/injection/container.h"
#include "metagame/contracts/campaign_level_info_provider.h"
#include "metagame/core/assert_utils.h"
#include "metagame/models/content_model.h"
#include "metagame/models/resource_model.h"
#include "metagame/services/character_service.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/storage/game_state_storage.h"

namespace korvath {
namespace {

class CampaignProgressProvider final : public ICampaignProgressProvider {
public:
    CampaignProgressProvider(IGameStateStorage& storage, ICampaignConfiguration& configuration,
                             ICharacterUnlockProvider& unlockProvider,
                             IPremiumSubscriptionProvider& premiumProvider)
        : _storage(storage), _configuration(configuration), _unlockProvider(unlockProvider),
          _premiumProvider(premiumProvider) {}

    // CompleteLevel changes the campaign through this result and then just saves the storage, so
    // the result has to write through to the saved state.
    CampaignProgress Get() const override {
        return {_storage.Get().CampaignProgress, _configuration, _unlockProvider.Get(),
                _premiumProvider.Get()};
    }

private:
    IGameStateStorage& _storage;
    ICampaignConfiguration& _configuration;
    ICharacterUnlockProvider& _unlockProvider;
    IPremiumSubscriptionProvider& _premiumProvider;
};

class CampaignService final : public ICampaignService {
public:
    CampaignService(IGameStateStorage& storage, ICampaignProgressProvider& progressProvider,
                    Lazy<ICampaignLevelInfoProvider> level, IPriceModel& priceModel,
                    IContentModel& contentModel)
        : _storage(storage), _progressProvider(progressProvider), _level(level),
          _priceModel(priceModel), _contentModel(contentModel) {}

    void CompleteLevel() override {
        std::vector<std::shared_ptr<IContent>> loot;
        for (const std::shared_ptr<IResource>& resource : _level->GetLoot()) {
            loot.push_back(std::make_shared<ResourceContent>(*resource));
        }
        const CampaignProgress progress = _progressProvider.Get();
        // A reward that can't be given is found before the win is recorded.
        _contentModel.RequireApplicable(Game(), progress.NextRegularReward(loot));
        // The loot is moved only here, because the check above needed it too.
        progress.CompleteLevel(std::move(loot), _level->IsBoss());
        // Read after CompleteLevel, since until then the last reward is still that of the level
        // before.
        _contentModel.ApplyContent(Game(), progress.LastRegularReward());
        _storage.Save();
    }

    bool CanAcceptLastChestReward() const override {
        return _priceModel.CanPayPrice(Game().Inventory(),
                                       _progressProvider.Get().LastChestRewardPrice());
    }

    void AcceptLastChestReward() override {
        const CampaignProgress progress = _progressProvider.Get();
        // The chest is made before the price is paid, so a failure in making it costs nothing.
        // Give then saves payment and chest together.
        const ResourceContent chest(ChestSet(progress.LastChestReward(), 1));
        _priceModel.PayPrice(Game().Inventory(), progress.LastChestRewardPrice());
        Give(chest);
    }

    ContentItem CollectLastCaseReward(int caseIndex) override {
        AssertUtils::IsValidArg(caseIndex >= 0, "caseIndex");
        const std::vector<ContentItem> cases = _progressProvider.Get().LastCaseReward();
        // With 3 cases, index 2 gives the last one, while index 3 returns empty cash and neither
        // applies nor saves.
        if (caseIndex >= std::ssize(cases)) {
            return ContentItem::Of(Cash());
        }
        Give(*cases[caseIndex].Content);
        return cases[caseIndex];
    }

    Cash MultiplyLastRegularCashReward(int multiplier) override {
        AssertUtils::IsValidArg(multiplier >= 1, "multiplier");
        // Kept in 64 bits so that the product below is formed wide and then cut to a valid amount.
        // For 100 paid and a multiplier of 3 the extra is 200; a multiplier of 1 adds 0.
        const std::int64_t paid =
            _progressProvider.Get().GetLastRegularResourceReward<Cash>().Amount();
        const Cash extra(SaturatedAmount(paid * (multiplier - 1)));
        Give(ResourceContent(extra));
        return extra;
    }

private:
    // The type is written with its namespace because plain Game means this method inside the
    // class.
    metagame::Game Game() const { return metagame::Game(_storage.Get()); }

    void Give(const IContent& content) {
        _contentModel.ApplyContent(Game(), content);
        _storage.Save();
    }

    IGameStateStorage& _storage;
    ICampaignProgressProvider& _progressProvider;
    // Used by CompleteLevel alone; the other methods work without a level.
    Lazy<ICampaignLevelInfoProvider> _level;
    IPriceModel& _priceModel;
    IContentModel& _contentModel;
};

} // namespace

// The progress provider also needs the bindings made by BindCharacterServices and
// BindDailyRewardServices, for its unlock and premium providers.
void BindCampaignServices(Container& container) {
    container.Bind<ICampaignProgressProvider, CampaignProgressProvider>();
    container.Bind<ICampaignService, CampaignService>();
}

} // namespace korvath
