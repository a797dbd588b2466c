/*
 * Gives access to the player's resources, answers whether a price can be paid, and drives the cash
 * figure on screen. The first two services work directly on the saved inventory. The decorator
 * keeps a separate number that follows the real cash through a subscription, so it needs
 * Initialize before use and Dispose at the end.
 */
#include "metagame/services/inventory_service.h"

#include "engine/injection/container.h"
#include "metagame/models/resource_model.h"
#include "metagame/storage/game_state_storage.h"
#include "utility/state_machine/need_initialize.h"

namespace korvath {
namespace {

class InventoryService final : public IInventoryService {
public:
    InventoryService(IGameStateStorage& storage, IResourceModel& resourceModel)
        : _storage(storage), _resourceModel(resourceModel) {}

    const Cash& GetCash() const override { return Wallet().Cash(); }
    void AddCash(const Cash& cash) override { Add(cash); }
    const HeroToken& GetHeroTokens() const override { return Wallet().HeroTokens(); }
    const CharacterShards& GetCharacterShards(const CharacterId& characterId) const override {
        return Wallet().GetCharacterShards(characterId);
    }
    const CharacterParts& GetCharacterParts(const CharacterId& characterId) const override {
        return Wallet().GetCharacterParts(characterId);
    }
    void AddCharacterParts(const CharacterParts& characterParts) override { Add(characterParts); }
    const std::deque<ChestSet>& GetChests() const override { return Wallet().Chests(); }
    int GetResourceAmount(const IResource& resourceIdentity) const override {
        return _resourceModel.GetResourceAmount(Wallet(), resourceIdentity);
    }

private:
    // Built anew on each call, so it wraps the state that the storage holds at that moment. The
    // getters above return references obtained through this temporary, which relies on the
    // resources living in the stored state and not in the wrapper.
    Inventory Wallet() const { return Inventory(_storage.Get().Inventory); }

    // Both public additions come through here, so neither can change the inventory without a save.
    void Add(const IResource& resource) {
        _resourceModel.AddResource(Wallet(), resource);
        _storage.Save();
    }

    IGameStateStorage& _storage;
    IResourceModel& _resourceModel;
};

class PriceService final : public IPriceService {
public:
    PriceService(IGameStateStorage& storage, IPriceModel& priceModel)
        : _storage(storage), _priceModel(priceModel) {}

    bool CanPay(const IPrice& price) const override {
        return _priceModel.CanPayPrice(Inventory(_storage.Get().Inventory), price);
    }

private:
    IGameStateStorage& _storage;
    IPriceModel& _priceModel;
};

class InventoryDecorator final : public IInventoryDecorator,
                                 public INeedInitialize,
                                 public IDisposable {
public:
    explicit InventoryDecorator(IInventoryService& inventory) : _inventory(inventory) {}

    const ReactiveProperty<int>& Cash() const override { return _shownCash; }
    void AddCash(int amount) override {
        // The sum is taken in 64 bits because two large int values could overflow before
        // SaturatedAmount brings the result back into range.
        _shownCash.SetValue(SaturatedAmount(std::int64_t{_shownCash.Value()} + amount));
    }
    void Reset() override { _shownCash.SetValue(_inventory.GetCash().Amount()); }

    void Initialize() override {
        // Taking the smaller value lets the figure fall but not rise. With 100 shown, a real
        // amount of 70 shows 70, while a real amount of 150 leaves 100 until AddCash or Reset is
        // called.
        _subscription = _inventory.GetCash().Subscribe(
            [this](int amount) { _shownCash.SetValue(std::min(amount, _shownCash.Value())); });
        // The callback can't raise the figure, so the starting amount has to be set here.
        Reset();
    }
    // The callback captures this object, so the subscription must not outlive it.
    void Dispose() override { _subscription.Reset(); }

private:
    IInventoryService& _inventory;
    ReactiveProperty<int> _shownCash;
    Subscription _subscription;
};

} // namespace

void BindInventoryServices(Container& container) {
    container.Bind<IInventoryService, InventoryService>();
    container.Bind<IPriceService, PriceService>();
    container.Bind<IInventoryDecorator, InventoryDecorator>().As<INeedInitialize, IDisposable>();
}

} // namespace korvath
