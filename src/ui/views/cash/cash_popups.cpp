/*
 * Shows the player's cash, and a shop with a card for each offer. On binding, the shop popup
 * publishes its own object as the anchor for bought cash, adds cards for the products already
 * present and wires the back button; AddProduct and RemoveProduct then change the list. The shown
 * products and their card views must change together, as the first is what duplicates are checked
 * against. A purchase leaves a card as a command with the offer id that its setter stored.
 */
#include "ui/views/cash/cash_popups.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "ui/bindings/describe_bindings.h"

#include <algorithm>

namespace korvath {

void ShopProductView::OnBind() {
    // The content is a view model of its own inside the product's, so its view is bound here by
    // hand.
    _contentView->Bind(ViewModel().Content);
    Wire(_buyBtn, [this] { ViewModel().TryBuy.Execute(_offerId); });
}

void CashShopPopupView::OnBind() {
    ViewModel().CashSpawnAnchor.SetValue(Object());
    for (const Product& product : ViewModel().Products) {
        // Goes through the same check as later additions, so a product reported a second time
        // still has one card.
        AddProduct(product);
    }
    Wire(_backBtn, ViewModel().Back);
}

void CashShopPopupView::AddProduct(const Product& product) {
    if (FindShown(product) == _shown.end()) {
        _productViews.Add(ComponentFactory(), *product, _listParent);
        // Holding the shared pointer keeps the model alive while its card is listed.
        _shown.push_back(product);
    }
}

// Matches by offer id, so the product given need not be the very object that was shown. An unknown
// offer changes nothing.
void CashShopPopupView::RemoveProduct(const Product& product) {
    if (const auto shown = FindShown(product); shown != _shown.end()) {
        // The card is removed by the model it was added with, and before the erase, which ends the
        // iterator and may drop the last reference to that model.
        _productViews.Remove(**shown);
        _shown.erase(shown);
    }
}

std::vector<CashShopPopupView::Product>::iterator
CashShopPopupView::FindShown(const Product& product) {
    return std::ranges::find(_shown, product->OfferId.Value(),
                             [](const Product& shown) { return shown->OfferId.Value(); });
}

KORVATH_DESCRIBE(CashPopupViewModel) {
    Bindings(type).Data("Cash", &Self::Cash);
}

KORVATH_DESCRIBE(CashPopupView) {
    type.Field("cashLabel", &Self::_cashLabel)
        .Field("cashShopButton", &Self::_cashShopButton)
        .Setter("Cash",
                [](Self& self, int cash) { self._cashLabel->SetText(std::to_string(cash)); });
}

KORVATH_DESCRIBE(ShopProductContentViewModel) {
    Bindings(type)
        .Data("ContentPreview", &Self::ContentPreview)
        .Data("ProductIcon", &Self::ProductIcon)
        .Data("ProductCount", &Self::ProductCount);
}

KORVATH_DESCRIBE(ShopProductContentView) {
    type.Field("contentPreview", &Self::_contentPreview)
        .Field("productIcon", &Self::_productIcon)
        .Field("productCount", &Self::_productCount)
        .Setter("ContentPreview",
                [](Self& self, const Sprite& sprite) { self._contentPreview->sprite = sprite; })
        .Setter("ProductIcon",
                [](Self& self, const Sprite& sprite) { self._productIcon->sprite = sprite; })
        .Setter("ProductCount",
                [](Self& self, int count) { self._productCount->SetText(std::to_string(count)); });
}

KORVATH_DESCRIBE(ShopProductViewModel) {
    Bindings(type).Data("Cost", &Self::Cost).Data("OfferId", &Self::OfferId);
}

KORVATH_DESCRIBE(ShopProductView) {
    type.Field("costLabel", &Self::_costLabel)
        .Field("buyBtn", &Self::_buyBtn)
        .Field("contentView", &Self::_contentView)
        .Setter("Cost", [](Self& self, const std::string& cost) { self._costLabel->SetText(cost); })
        .Setter("OfferId", [](Self& self, const std::string& id) { self._offerId = id; });
}

KORVATH_DESCRIBE(CashShopPopupViewModel) {
    // The singular name corresponds to the AddProduct and RemoveProduct methods described below.
    Bindings(type).Data("Product", &Self::Products).Data("Reason", &Self::Reason);
}

KORVATH_DESCRIBE(CashShopPopupView) {
    type.Field("listParent", &Self::_listParent)
        .Field("backBtn", &Self::_backBtn)
        .Field("reasonLabel", &Self::_reasonLabel)
        .Setter("Reason",
                [](Self& self, const std::string& reason) {
                    // With no reason the whole label object is hidden, not just left blank.
                    self._reasonLabel->Object().SetActive(!reason.empty());
                    self._reasonLabel->SetText(reason);
                })
        .Method("AddProduct", &Self::AddProduct)
        .Method("RemoveProduct", &Self::RemoveProduct);
}

} // namespace korvath
