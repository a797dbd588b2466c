/*
 * Turns a configured drop table into items, either by giving out the whole table or by a rolled
 * number of weighted draws. The draws share one growing list, which Draw uses to leave out what
 * has come up already.
 */
#include "metagame/entities/content_pack.h"

#include "metagame/configuration/content_pack_configuration.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/random_service.h"
#include "utility/random/enumerable_extensions.h"

namespace korvath {

ContentPack::ContentPack(ContentPackId id,
                         const IContentPackConfiguration& contentPackConfiguration,
                         IRandomService& randomService)
    : _id(std::move(id)), _configuration(contentPackConfiguration), _random(randomService) {
    AssertUtils::NotEmpty(_id, "id");
}

std::vector<ContentItem> ContentPack::DropContent() const {
    std::vector<ContentItem> items;
    if (_configuration.ShouldDropAll(_id)) {
        for (const auto& [entry, rarity] : _configuration.GetContentDrop(_id)) {
            // Cloned so that the item doesn't hold the configuration's own object.
            items.emplace_back(entry.Content->Clone(), rarity, true);
        }
        return items;
    }
    // The count is rolled once, before the draws; 0 or less gives an empty list.
    for (int draws = _configuration.GetDropCount(_id, _random); draws > 0; --draws) {
        items.push_back(Draw(items));
    }
    return items;
}

ContentItem ContentPack::Draw(const std::vector<ContentItem>& dropped) const {
    const Rarity rarity = _configuration.GetDropRarity(_id, _random);
    // A local copy, so removing entries leaves the table alone. With weights 70, 20 and 10 and the
    // 70 already dropped, only 20 and 10 compete.
    std::vector<ContentDropData> entries = _configuration.GetContentDrop(_id, rarity);
    for (const ContentItem& item : dropped) {
        std::erase_if(entries, [&](const ContentDropData& entry) {
            return item.Content->IsMatch(*entry.Content);
        });
    }
    const ContentDropData drawn =
        IEnumerableExtensions::SelectWeightedRandom(entries, &ContentDropData::Weight, _random);
    return {drawn.Content->Clone(), rarity, true};
}

} // namespace korvath
