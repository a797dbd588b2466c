/*
 * Fills the view model of a reward card, choosing by the type of the content whether an amount or
 * a shard icon goes with the picture. CreateItemViewModel makes a new model and passes it to
 * FillItemViewModel, which callers can also use on a model they already own.
 */
#include "ui/mediators/cash/content_item_view_model_factory.h"

#include "metagame/core/content.h"
#include "ui/views/style/view_settings.h"
#include "ui/views/widgets/content_item.h"

namespace korvath {

std::shared_ptr<ContentItemViewModel>
ContentItemViewModelFactory::CreateItemViewModel(const ContentItem& contentItem) const {
    const auto itemViewModel = std::make_shared<ContentItemViewModel>();
    FillItemViewModel(*itemViewModel, contentItem);
    return itemViewModel;
}

void ContentItemViewModelFactory::FillItemViewModel(ContentItemViewModel& itemViewModel,
                                                    const ContentItem& contentItem) const {
    // The cast goes by number, so both enumerations must keep their rarities in the same order.
    itemViewModel.ItemRarity.SetValue(
        static_cast<ContentItemViewModel::Rarity>(contentItem.Rarity));
    if (const auto* resource = contentItem.ContentAs<ResourceContent>()) {
        FillResourceContentViewModel(itemViewModel, *resource);
    } else if (contentItem.ContentAs<CharacterContent>() || contentItem.ContentAs<NoAdsContent>()) {
        FillUncountedViewModel(itemViewModel, *contentItem.Content);
    }
}

void ContentItemViewModelFactory::FillResourceContentViewModel(
    ContentItemViewModel& itemViewModel, const ResourceContent& content) const {
    const IResource& resource = content.Resource();
    // This compares the exact type, so a class derived from CharacterShards would get no shard
    // icon.
    const std::type_info& kind = typeid(resource);
    // Set even where the label is hidden. One AdToken gives an amount of 1 and no label, while 10
    // CharacterShards give 10 with both label and shard icon.
    itemViewModel.Amount.SetValue(resource.Amount());
    itemViewModel.ShowAmountLabel.SetValue(kind != typeid(AdToken) && kind != typeid(ChestSet));
    itemViewModel.ShowShardIcon.SetValue(kind == typeid(CharacterShards));
    itemViewModel.IconSprite.SetValue(_settings.GetIcon(content));
}

void ContentItemViewModelFactory::FillUncountedViewModel(ContentItemViewModel& itemViewModel,
                                                         const IContent& content) const {
    // Both are turned off explicitly, since the model may have been filled for a resource before.
    // Its Amount is left as it was.
    itemViewModel.ShowAmountLabel.SetValue(false);
    itemViewModel.ShowShardIcon.SetValue(false);
    itemViewModel.IconSprite.SetValue(_settings.GetIcon(content));
}

} // namespace korvath
