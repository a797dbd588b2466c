#pragma once

#include "metagame/entities/offer.h"
#include "ui/mediators/view_mediator.h"

#include <optional>
#include <vector>

namespace korvath {

class Cash;
class CashFlight;
class IAssetDatabase;
class IConfigProviderService;
class IGameFeaturesConfiguration;
class IInAppPurchaseConfiguration;
class IInventoryDecorator;
class IOfferService;
class IShopService;
class UIHintMessage;
class UIHintService;
struct CashPopupViewModel;
struct CashShopPopupViewModel;
struct ShopProductViewModel;

/// Mirrors the displayed cash in the counter while that shows, and opens the shop from it.
class CashPopupViewMediator final : public IViewMediator, public INeedInitialize {
public:
    CashPopupViewMediator(IWindowModelsFactory& factory, IInventoryDecorator& displayedCash,
                          IWindowProvider& windows)
        : _factory(factory), _displayedCash(displayedCash), _windows(windows) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    void TryOpenCashShop() const;

    IWindowModelsFactory& _factory;
    IInventoryDecorator& _displayedCash;
    IWindowProvider& _windows;
    std::shared_ptr<CashPopupViewModel> _viewModel;
    Subscription _mirroring;
};

/// Sells the shop's packs of cash. A tap grants the pack, and takes no money.
///
/// The game stands still behind the shop; if it already did, closing the shop leaves it so. The
/// cards are made once, at start-up, and refreshed at each opening.
class CashShopPopupViewMediator final : public ViewNavigationTrackingMediator,
                                        public INeedInitialize {
public:
    CashShopPopupViewMediator(IWindowModelsFactory& factory, IShopService& shop,
                              IOfferService& offers, IConfigProviderService& configs,
                              CashFlight& cashFlight, IInAppPurchaseConfiguration& catalog,
                              IAssetDatabase& assets, IViewNavigationTrackingService& tracking,
                              IGameFeaturesConfiguration& features, Handle<UIHintService> hints)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _shop(shop), _offers(offers),
          _configs(configs), _cashFlight(cashFlight), _catalog(catalog), _assets(assets),
          _features(features), _hints(hints) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    /// Those with a price in the catalog and cash in their pack.
    std::vector<ShopProduct> GetCashInAppProducts() const;
    std::optional<ShopProduct> FindProduct(const std::string& offerId) const;
    std::optional<int> CashIn(const OfferId& offerId) const;
    void InitProductModel(const ShopProduct& product, ShopProductViewModel& card) const;
    void BuyProduct(const std::string& offerId) const;
    void BackClick() const;

    IWindowModelsFactory& _factory;
    IShopService& _shop;
    IOfferService& _offers;
    IConfigProviderService& _configs;
    CashFlight& _cashFlight;
    IInAppPurchaseConfiguration& _catalog;
    IAssetDatabase& _assets;
    IGameFeaturesConfiguration& _features;
    Handle<UIHintService> _hints;
    Handle<UIHintMessage> _reasonHint; ///< Shown when there is no shop to open.
    std::shared_ptr<CashShopPopupViewModel> _viewModel;
    /// The shop can open over a window that already stopped the game, or during slow motion.
    TimeStop _timeStop{true};
    Subscription _escape;
};

} // namespace korvath
