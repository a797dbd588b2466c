/*
 * Opens chests, hands out what they drop, and sells or grants the golden and welcome ones. A chest
 * goes through two saved steps: Open spends it and queues its drop in the saved game, and a
 * consume call takes items off that queue and applies them. Both steps check that the content can
 * be given before they change anything. The golden and welcome services merely put unopened chests
 * into the inventory, the same one that ChestService opens from.
 */
#include "metagame/services/chest_service.h"

#include "engine/injection/container.h"
#include "metagame/configuration/content_pack_configuration.h"
#include "metagame/models/content_model.h"
#include "metagame/models/resource_model.h"
#include "metagame/storage/game_state_storage.h"

namespace korvath {
namespace {

class ChestService final : public IChestService {
public:
    ChestService(IGameStateStorage& storage, IChestModel& chestModel, IContentModel& contentModel,
                 IChestConfiguration& chestConfiguration,
                 IContentPackConfiguration& packConfiguration)
        : _storage(storage), _chestModel(chestModel), _contentModel(contentModel),
          _chestConfiguration(chestConfiguration), _packConfiguration(packConfiguration) {}

    /// A chest that may hold what can't be given is not offered either.
    bool CanOpen(const ChestId& chestId) const override {
        return _chestModel.CanOpen(Game().Inventory(), chestId) &&
               _contentModel.CanApply(Game(), Listed(chestId));
    }

    ChestDropResult Open(const ChestId& chestId) override {
        // A chest that may hold what can't be given stays shut, and is not spent. Whatever its
        // pack lists is checked, not only what this roll drops, so that it opens or stays shut
        // whatever the dice say.
        if (_chestModel.CanOpen(Game().Inventory(), chestId)) {
            _contentModel.RequireApplicable(Game(), Listed(chestId));
        }
        // For a chest that can't be opened the check above is skipped, so the refusal comes from
        // the model. The callback checks the actual drop; if it throws, nothing is queued or
        // saved.
        ChestDropResult result =
            _chestModel.Open(Game().Inventory(), chestId, [this](const ChestDropResult& drop) {
                RequireGivable(drop.DropItems);
            });
        // The spent chest and its waiting items go into the same save, so a restart finds both or
        // neither.
        Waiting().AddChestDropResult(result);
        _storage.Save();
        return result;
    }

    bool HasNotConsumedDropItems() const override {
        return !Waiting().GetAllChestDropResults().empty();
    }

    std::vector<ChestDropResult> GetNotConsumedDropItems() const override {
        return Waiting().GetAllChestDropResults();
    }

    bool CanConsumeDropItem(const ChestId& chestId, const std::string& itemId) const override {
        return Waiting().CanTakeChestDropItem(chestId, itemId);
    }

    ChestDropItem ConsumeDropItem(const ChestId& chestId, const std::string& itemId) override {
        // The pointer outlives the Waiting() view that it came from, so it has to point into the
        // saved state, and it is used before the take below changes that. With no match the check
        // is skipped and the take is left to refuse.
        if (const ChestDropResult* result = Waiting().FindChestDropResult(chestId, itemId)) {
            // The search result is used without a test for the end, which relies on
            // FindChestDropResult returning a result that holds this item.
            RequireGivable({*std::ranges::find(result->DropItems, itemId, &ChestDropItem::Id)});
        }
        // Give returns the list it was passed, here of one item, so front() is there to be read.
        // It is copied out before the temporary list goes.
        return Give({Waiting().TakeChestDropItem(chestId, itemId)}).front();
    }

    std::vector<ChestDropItem> ConsumeAllDropItems(const ChestId& chestId) override {
        // The front one has to be the same chest that TakeAllChestDropItems empties. With two
        // chests of a kind waiting, this call checks and gives the first one's items, and the
        // second waits for another call.
        if (const std::vector<ChestDropResult> waiting = Waiting().GetChestDropResults(chestId);
            !waiting.empty()) {
            RequireGivable(waiting.front().DropItems);
        }
        return Give(Waiting().TakeAllChestDropItems(chestId));
    }

private:
    metagame::Game Game() const { return metagame::Game(_storage.Get()); }
    NotConsumedContent Waiting() const { return Game().NotConsumedContent(); }

    /// Everything that the chest's pack may drop.
    std::vector<ContentItem> Listed(const ChestId& chestId) const {
        return _packConfiguration.EveryItem(_chestConfiguration.GetContentPack(chestId));
    }

    /// Items that can't be given stay waiting.
    void RequireGivable(const std::vector<ChestDropItem>& items) const {
        // Callers run this over the whole list before taking or giving, so a last item that fails
        // stops the first from being given too.
        for (const ChestDropItem& item : items) {
            _contentModel.RequireApplicable(Game(), *item.ContentItem.Content);
        }
    }

    // The items must already be checked and off the queue, since nothing is tested here. They are
    // saved once, after the last, so the emptied queue and the gains are stored together.
    std::vector<ChestDropItem> Give(std::vector<ChestDropItem> items) {
        for (const ChestDropItem& item : items) {
            _contentModel.ApplyContent(Game(), *item.ContentItem.Content);
        }
        _storage.Save();
        return items;
    }

    IGameStateStorage& _storage;
    IChestModel& _chestModel;
    IContentModel& _contentModel;
    IChestConfiguration& _chestConfiguration;
    IContentPackConfiguration& _packConfiguration;
};

class GoldenChestService final : public IGoldenChestService {
public:
    GoldenChestService(IGameStateStorage& storage, IResourceModel& resourceModel,
                       IGoldenChestConfiguration& configuration)
        : _storage(storage), _resourceModel(resourceModel), _configuration(configuration) {}

    GoldenChest GetGoldenChest() const override {
        return {_storage.Get().CampaignProgress, _configuration};
    }

    bool CanClaimReward() const override {
        return _resourceModel.CanTakeResource(Wallet(), GetGoldenChest().OpenPrice());
    }

    void ClaimReward() override {
        // The reward is worked out before the price is taken, so a failure there costs nothing;
        // taking the price before adding means that a player who can't pay gets no chest.
        const ChestSet reward = GetGoldenChest().Reward();
        _resourceModel.TakeResource(Wallet(), GetGoldenChest().OpenPrice());
        _resourceModel.AddResource(Wallet(), reward);
        _storage.Save();
    }

private:
    Inventory Wallet() const { return Inventory(_storage.Get().Inventory); }

    IGameStateStorage& _storage;
    IResourceModel& _resourceModel;
    IGoldenChestConfiguration& _configuration;
};

class WelcomeChestService final : public IWelcomeChestService {
public:
    WelcomeChestService(IGameStateStorage& storage, IResourceModel& resourceModel,
                        IChestConfiguration& configuration)
        : _storage(storage), _resourceModel(resourceModel), _configuration(configuration) {}

    WelcomeChest GetWelcomeChest() const override { return {_storage.Get(), _configuration}; }

    void AddWelcomeChest() override {
        _resourceModel.AddResource(Inventory(_storage.Get().Inventory), GetWelcomeChest().Reward());
        _storage.Save();
    }

    void SetWelcomeChestShown() override {
        // The flag is set through a temporary view that writes to the saved state, which is why a
        // save has to follow.
        GetWelcomeChest().SetIsShown(true);
        _storage.Save();
    }

private:
    IGameStateStorage& _storage;
    IResourceModel& _resourceModel;
    IChestConfiguration& _configuration;
};

} // namespace

void BindChestServices(Container& container) {
    container.Bind<IChestService, ChestService>();
    container.Bind<IGoldenChestService, GoldenChestService>();
    container.Bind<IWelcomeChestService, WelcomeChestService>();
}

} // namespace korvath
