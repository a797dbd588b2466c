/*
 * Fills reward cards and resource amounts from their view models. A card chooses its two
 * backgrounds by rarity from lists of sprites and can be turned by Reveal, while a resource has
 * just an icon and a formatted amount. Values arrive through the setters described below, each of
 * which updates its own part of the view.
 */
#include "ui/views/widgets/content_item.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text_label.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/localization/composite_format.h"

namespace korvath {
namespace {

// Returns the first entry with this rarity, so a later duplicate has no effect. Without a match
// the result is an empty sprite, not the previous one. The search goes by value because the
// rarities are 1, 2, 4, 8 and 16 and cannot serve as list positions.
Sprite SpriteFor(const std::vector<ContentItemView::RaritySprite>& sprites,
                 ContentItemViewModel::Rarity rarity) {
    const auto found = std::ranges::find(sprites, rarity, &ContentItemView::RaritySprite::rarity);
    return found == sprites.end() ? Sprite() : found->sprite;
}

} // namespace

void ContentItemView::Reveal(bool isRevealed) const {
    // Exactly one of the two sides is active after each call, whatever their state was before.
    _rewardFront->SetActive(isRevealed);
    _rewardBack->SetActive(!isRevealed);
}

void ContentItemView::SetRarity(ContentItemViewModel::Rarity rarity) const {
    // Both sides are set whichever one is showing, so a later Reveal needs no further update.
    _rarityBackBackground->sprite = SpriteFor(_backSprites, rarity);
    _rarityFrontBackground->sprite = SpriteFor(_frontSprites, rarity);
}

void ResourceView::SetAmount(int amount) const {
    // The amount fills "{0}" in the format, which is a described field, so the text around the
    // number can differ from one view to another.
    _amountLabel->SetText(CompositeFormat(_amountTextFormat, {amount}));
}

KORVATH_ENUM(ContentItemViewModel::Rarity, Common, Uncommon, Rare, Epic, Legendary);

// ItemRarity is described as "Rarity", the name that the view's setter uses; renaming one string
// means renaming the other.
KORVATH_DESCRIBE(ContentItemViewModel) {
    Bindings(type)
        .Data("Rarity", &Self::ItemRarity)
        .Data("IconSprite", &Self::IconSprite)
        .Data("Amount", &Self::Amount)
        .Data("ShowShardIcon", &Self::ShowShardIcon)
        .Data("ShowAmountLabel", &Self::ShowAmountLabel);
}

KORVATH_DESCRIBE(ContentItemView::RaritySprite) {
    type.Field("rarity", &Self::rarity).Field("sprite", &Self::sprite);
}

// The amount's text and its visibility have separate setters, so a hidden label still receives its
// number and is correct when shown again. Unlike a resource, a card shows the bare number, such as
// 25.
KORVATH_DESCRIBE(ContentItemView) {
    type.Field("rewardFront", &Self::_rewardFront)
        .Field("rewardBack", &Self::_rewardBack)
        .Field("icon", &Self::_icon)
        .Field("amountLabel", &Self::_amountLabel)
        .Field("rarityFrontBackground", &Self::_rarityFrontBackground)
        .Field("rarityBackBackground", &Self::_rarityBackBackground)
        .Field("shardIcon", &Self::_shardIcon)
        .Field("frontSprites", &Self::_frontSprites)
        .Field("backSprites", &Self::_backSprites)
        .Setter("Rarity", &Self::SetRarity)
        .Setter("IconSprite", [](Self& self, const Sprite& icon) { self._icon->sprite = icon; })
        .Setter("Amount",
                [](Self& self, int amount) { self._amountLabel->SetText(std::to_string(amount)); })
        .Setter("ShowShardIcon", [](Self& self, bool show) { self._shardIcon->SetActive(show); })
        .Setter("ShowAmountLabel",
                [](Self& self, bool show) { self._amountLabel->Object().SetActive(show); })
        .Method("Reveal", &Self::Reveal);
}

KORVATH_DESCRIBE(ResourceViewModel) {
    Bindings(type).Data("IconSprite", &Self::IconSprite).Data("Amount", &Self::Amount);
}

KORVATH_DESCRIBE(ResourceView) {
    type.Field("amountTextFormat", &Self::_amountTextFormat)
        .Field("icon", &Self::_icon)
        .Field("amountLabel", &Self::_amountLabel)
        .Setter("IconSprite", [](Self& self, const Sprite& icon) { self._icon->sprite = icon; })
        .Setter("Amount", &Self::SetAmount);
}

} // namespace korvath
