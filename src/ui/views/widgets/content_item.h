#pragma once

#include <string>
#include <vector>

#include "engine/canvas/sprite.h"
#include "ui/bindings/view_base.h"

namespace korvath {

class Image;
class TextLabel;

/// One reward, as shown on a card.
struct ContentItemViewModel final : ComponentViewModelBase {
    enum class Rarity { Common = 1, Uncommon = 2, Rare = 4, Epic = 8, Legendary = 16 };

    ReactiveProperty<Rarity> ItemRarity{Rarity::Common};
    ReactiveProperty<Sprite> IconSprite;
    ReactiveProperty<int> Amount;
    ReactiveProperty<bool> ShowShardIcon;
    ReactiveProperty<bool> ShowAmountLabel;
    /// Written by the view, so that effects can start at the card.
    ReactiveProperty<Handle<SceneObject>> ViewTransform;
};

class ContentItemView final : public ComponentViewBase<ContentItemViewModel> {
public:
    struct RaritySprite {
        ContentItemViewModel::Rarity rarity = ContentItemViewModel::Rarity::Common;
        Sprite sprite;
    };

    /// Turns the card face up or face down.
    void Reveal(bool isRevealed) const;

private:
    KORVATH_REFLECTED;

    void OnBind() override { ViewModel().ViewTransform.SetValue(Object()); }
    void SetRarity(ContentItemViewModel::Rarity rarity) const;

    Handle<SceneObject> _rewardFront;
    Handle<SceneObject> _rewardBack;
    Handle<Image> _icon;
    Handle<TextLabel> _amountLabel;
    Handle<Image> _rarityFrontBackground;
    Handle<Image> _rarityBackBackground;
    Handle<SceneObject> _shardIcon;
    std::vector<RaritySprite> _frontSprites;
    std::vector<RaritySprite> _backSprites;
};

struct ResourceViewModel final : ComponentViewModelBase {
    ReactiveProperty<Sprite> IconSprite;
    ReactiveProperty<int> Amount;
    ReactiveProperty<Handle<SceneObject>> ViewTransform; ///< Written by the view.
};

/// An icon with an amount, such as "+25".
class ResourceView final : public ComponentViewBase<ResourceViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override { ViewModel().ViewTransform.SetValue(Object()); }
    void SetAmount(int amount) const;

    std::string _amountTextFormat = "+{0}";
    Handle<Image> _icon;
    Handle<TextLabel> _amountLabel;
};

} // namespace korvath
