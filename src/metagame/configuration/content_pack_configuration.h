#pragma once

#include "metagame/core/content.h"

namespace korvath {

class IRandomService;

/// The drop tables that ContentPack rolls.
class IContentPackConfiguration {
public:
    virtual ~IContentPackConfiguration() = default;

    virtual bool ShouldDropAll(const ContentPackId& contentPackId) const = 0;
    virtual int GetDropCount(const ContentPackId& contentPackId,
                             IRandomService& randomService) const = 0;
    virtual Rarity GetDropRarity(const ContentPackId& contentPackId,
                                 IRandomService& randomService) const = 0;
    /// Every entry, in the table's order.
    virtual std::vector<std::pair<ContentDropData, Rarity>>
    GetContentDrop(const ContentPackId& contentPackId) const = 0;
    virtual const std::vector<ContentDropData>& GetContentDrop(const ContentPackId& contentPackId,
                                                               Rarity rarity) const = 0;

    /// Everything that the pack may drop, whatever a roll would draw: what must all be givable
    /// before anything that opens the pack is allowed.
    std::vector<ContentItem> EveryItem(const ContentPackId& contentPackId) const {
        std::vector<ContentItem> items;
        for (const auto& [drop, rarity] : GetContentDrop(contentPackId)) {
            items.push_back({drop.Content, rarity, true});
        }
        return items;
    }
};

class IChestConfiguration {
public:
    virtual ~IChestConfiguration() = default;

    virtual ContentPackId GetContentPack(const ChestId& chestId) const = 0;
    virtual ChestId GetWelcome(int campaignLevel) const = 0;
};

class IGoldenChestConfiguration {
public:
    virtual ~IGoldenChestConfiguration() = default;

    virtual ChestId GetChest(int campaignLevel) const = 0;
    virtual const HeroToken& GetOpenPrice(int campaignLevel) const = 0;
};

} // namespace korvath
