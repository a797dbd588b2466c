#pragma once

#include <memory>

namespace korvath {

class IContent;
class ResourceContent;
struct ContentItem;
struct ContentItemViewModel;
struct ResourcesViewSettings;

/// Decides how a reward looks on its card. For a skill or a loan it sets only the rarity.
class ContentItemViewModelFactory {
public:
    explicit ContentItemViewModelFactory(const ResourcesViewSettings& resourcesViewSettings)
        : _settings(resourcesViewSettings) {}

    std::shared_ptr<ContentItemViewModel> CreateItemViewModel(const ContentItem& contentItem) const;
    void FillItemViewModel(ContentItemViewModel& itemViewModel,
                           const ContentItem& contentItem) const;

private:
    void FillResourceContentViewModel(ContentItemViewModel& itemViewModel,
                                      const ResourceContent& content) const;
    /// A hero, or the end of advertisements.
    void FillUncountedViewModel(ContentItemViewModel& itemViewModel, const IContent& content) const;

    const ResourcesViewSettings& _settings;
};

} // namespace korvath
