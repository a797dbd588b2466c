/*
 * Keeps the cash counter in step with the displayed amount and runs the shop behind it. The shop
 * makes its cards from the products that GetCashInAppProducts lets through, and Enable refreshes
 * them in place. A tap brings the card's offer id to BuyProduct, which looks the product up again,
 * grants the offer, hides the shop and hands the amount to CashFlight. With in-app purchases
 * turned off, Enable gives the stored reason as a hint and hides the popup instead.
 */
#include "ui/mediators/cash/cash_mediators.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/configuration/offer_configuration.h"
#include "metagame/core/content.h"
#include "metagame/core/prices.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/offer_service.h"
#include "services/analytics/analytics.h"
#include "services/hints/ui_hint_service.h"
#include "ui/assets/asset_database.h"
#include "ui/mediators/cash/cash_flight.h"
#include "ui/views/cash/cash_popups.h"
#include "ui/views/style/view_settings.h"
#include "utility/configuration/config_provider_service.h"

#include <fmt/format.h>

namespace korvath {

void CashPopupViewMediator::Initialize() {
    _viewModel = Attach<CashPopupViewModel>(_factory);
    _viewModel->OpenCashShop.AddListener(this, &CashPopupViewMediator::TryOpenCashShop);
}

void CashPopupViewMediator::Enable() {
    _viewModel->Show.Execute();
    _mirroring =
        _displayedCash.Cash().Subscribe([this](int cash) { _viewModel->Cash.SetValue(cash); });
}

void CashPopupViewMediator::Disable() {
    // Mirroring stops before the displayed amount is reset, so the closing counter is not sent
    // that last jump.
    _mirroring.Reset();
    // Some levels end with no window to fly their reward. It must be there when the counter is
    // back.
    _displayedCash.Reset();
}

void CashPopupViewMediator::TryOpenCashShop() const {
    _windows.Popups().Show<CashShopPopupViewModel>();
}

void CashShopPopupViewMediator::Initialize() {
    _viewModel = Attach<CashShopPopupViewModel>(_factory);
    _viewModel->Back.AddListener(this, &CashShopPopupViewMediator::BackClick);
    // No cards are needed without purchases, since Enable then returns before it shows the popup.
    if (!_features.IsInAppPurchaseEnabled()) {
        return;
    }
    for (const ShopProduct& product : GetCashInAppProducts()) {
        const auto card = std::make_shared<ShopProductViewModel>();
        InitProductModel(product, *card);
        card->TryBuy.AddListener(this, &CashShopPopupViewMediator::BuyProduct);
        _viewModel->Products.Add(card);
    }
}

void CashShopPopupViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    if (!_features.IsInAppPurchaseEnabled()) {
        // With no shop to show, the reason for coming is all the player is told. A new reason
        // takes the place of the last, which would otherwise still stand there in a stopped game.
        if (const std::string& reason = _viewModel->Reason.Value(); !reason.empty() && _hints) {
            if (_reasonHint) {
                _reasonHint->Object().Destroy();
            }
            _reasonHint = _hints->Show(Vec3(Engine::Get<Screen>().Size() * 0.5f, 0.0f), reason);
        }
        // Cleared once told, so that a later opening without a reason of its own gives no hint.
        _viewModel->Reason.SetValue({});
        _viewModel->Hide.Execute();
        return;
    }
    // When time already stands still, the stop belongs to someone else and none is begun here.
    // Slow motion, say a scale of 0.3, still counts as running and is stopped.
    if (Time::Scale() > 0.0f) {
        _timeStop.Begin();
    }
    _viewModel->Show.Execute();
    _escape = BackOnEscape(_viewModel->Back);
    // Cards are matched to products by offer id. A card whose product is no longer found keeps the
    // values it had.
    for (const std::shared_ptr<ShopProductViewModel>& card : _viewModel->Products) {
        if (const std::optional<ShopProduct> product = FindProduct(card->OfferId.Value())) {
            InitProductModel(*product, *card);
        }
    }
}

void CashShopPopupViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    _viewModel->Reason.SetValue({});
    _escape = {};
    _timeStop.End();
}

std::vector<ShopProduct> CashShopPopupViewMediator::GetCashInAppProducts() const {
    std::vector<ShopProduct> products = _shop.GetProducts();
    // The pointer cast gives null for any other kind of price, so what is left can be cast by
    // reference in InitProductModel. The cash test asks whether there is an amount at all: a pack
    // with a Cash item of 0 stays.
    std::erase_if(products, [this](const ShopProduct& product) {
        return !dynamic_cast<const InAppPurchasePrice*>(&product.Price()) ||
               !CashIn(product.OfferId());
    });
    return products;
}

std::optional<ShopProduct>
CashShopPopupViewMediator::FindProduct(const std::string& offerId) const {
    for (const ShopProduct& product : GetCashInAppProducts()) {
        if (product.OfferId().ToString() == offerId) {
            return product;
        }
    }
    return std::nullopt;
}

std::optional<int> CashShopPopupViewMediator::CashIn(const OfferId& offerId) const {
    // The first Cash item decides and later ones are not added: a pack with 500 and then 200 cash
    // gives 500.
    for (const ContentItem& item : _offers.GetContent(offerId)) {
        if (const Cash* cash = item.ResourceAs<Cash>()) {
            return cash->Amount();
        }
    }
    return std::nullopt;
}

void CashShopPopupViewMediator::InitProductModel(const ShopProduct& product,
                                                 ShopProductViewModel& card) const {
    // Throws std::bad_cast for another kind of price, so pass only products that came through
    // GetCashInAppProducts.
    const auto& price = dynamic_cast<const InAppPurchasePrice&>(product.Price());
    // Two decimals at all times: 5 becomes "$5.00" and 0.5 becomes "$0.50".
    card.Cost.SetValue(fmt::format("${:.2f}", _catalog.GetPurchase(price.PurchaseId()).PriceUSD));
    card.OfferId.SetValue(product.OfferId());
    card.Content.ContentPreview.SetValue(_assets.GetSpriteAsset(product.ContentPreviewId()).Sprite);
    card.Content.ProductIcon.SetValue(_assets.GetSpriteAsset(product.IconId()).Sprite);
    card.Content.ProductCount.SetValue(CashIn(product.OfferId()).value_or(0));
}

void CashShopPopupViewMediator::BuyProduct(const std::string& offerId) const {
    // The card holds only an id, and the shop's products may have changed since it was filled. An
    // id that is no longer found buys nothing.
    const std::optional<ShopProduct> product = FindProduct(offerId);
    if (!product) {
        return;
    }
    _offers.Buy(product->OfferId());
    // The amount is read from the offer's content, as it is for the card, and serves both the
    // analytics and the flight.
    const Cash bought(CashIn(product->OfferId()).value_or(0));
    Analytics::CollectResource(bought, "purchase");
    BackClick();
    const Sprite icon = _configs.Require<ResourcesViewSettings>().GetIcon(ResourceContent(bought));
    _cashFlight.Start(_viewModel->CashSpawnAnchor.Value(), bought.Amount(), icon);
}

void CashShopPopupViewMediator::BackClick() const {
    _viewModel->Hide.Execute();
}

} // namespace korvath
