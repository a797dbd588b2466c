#pragma once

#include "metagame/core/content.h"

namespace korvath {

class IContentPackConfiguration;
class IRandomService;

/// Rolls a configured drop table.
class ContentPack {
public:
    ContentPack(ContentPackId id, const IContentPackConfiguration& contentPackConfiguration,
                IRandomService& randomService);

    const ContentPackId& Id() const { return _id; }
    /// Fresh items, face down. A random drop never holds the same thing twice, and throws when a
    /// rarity has nothing left to give.
    std::vector<ContentItem> DropContent() const;

private:
    ContentItem Draw(const std::vector<ContentItem>& dropped) const;

    ContentPackId _id;
    const IContentPackConfiguration& _configuration;
    IRandomService& _random;
};

} // namespace korvath
