#pragma once

#include "engine/canvas/sprite.h"
#include "engine/reactive/reactive_collection.h"
#include "ui/bindings/child_views.h"

#include <string>

namespace korvath {

class Image;
class TextLabel;

struct CashPopupViewModel final : PopupViewModelBase {
    ReactiveProperty<int> Cash;
    ActionCommand OpenCashShop;
};

/// The cash counter in the corner of the screen.
class CashPopupView final : public PopupViewBase<CashPopupViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override { Wire(_cashShopButton, ViewModel().OpenCashShop); }

    Handle<TextLabel> _cashLabel;
    Handle<Button> _cashShopButton;
};

struct ShopProductContentViewModel final : ComponentViewModelBase {
    ReactiveProperty<Sprite> ContentPreview;
    ReactiveProperty<Sprite> ProductIcon;
    ReactiveProperty<int> ProductCount;
};

class ShopProductContentView final : public ComponentViewBase<ShopProductContentViewModel> {
private:
    KORVATH_REFLECTED;
    Handle<Image> _contentPreview;
    Handle<Image> _productIcon;
    Handle<TextLabel> _productCount;
};

struct ShopProductViewModel final : ComponentViewModelBase {
    ReactiveProperty<std::string> Cost; ///< The price, as it is to be shown.
    ReactiveProperty<std::string> OfferId;
    ShopProductContentViewModel Content;
    NotifyCommand<std::string> TryBuy; ///< With the offer's id.
};

/// One card of the shop.
class ShopProductView final : public ComponentViewBase<ShopProductViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;

    Handle<TextLabel> _costLabel;
    Handle<Button> _buyBtn;
    Handle<ShopProductContentView> _contentView;
    std::string _offerId;
};

struct CashShopPopupViewModel final : PopupViewModelBase {
    ReactiveCollection<std::shared_ptr<ShopProductViewModel>> Products;
    /// Where bought cash starts to fly. Written by the view.
    ReactiveProperty<Handle<SceneObject>> CashSpawnAnchor;
    /// Why it opened, such as the cash that a skill lacks. Empty when the player came for cash; the
    /// popup empties it as it closes.
    ReactiveProperty<std::string> Reason;
    ActionCommand Back;
};

/// Shows one card for each offer, however many products name it.
class CashShopPopupView final : public PopupViewBase<CashShopPopupViewModel> {
private:
    KORVATH_REFLECTED;
    using Product = std::shared_ptr<ShopProductViewModel>;

    void OnBind() override;
    void AddProduct(const Product& product);
    void RemoveProduct(const Product& product);
    std::vector<Product>::iterator FindShown(const Product& product);

    Handle<SceneObject> _listParent;
    Handle<Button> _backBtn;
    Handle<TextLabel> _reasonLabel; ///< Shown only with a reason.

    std::vector<Product> _shown;
    ChildViews _productViews;
};

} // namespace korvath
