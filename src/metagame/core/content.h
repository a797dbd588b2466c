#pragma once

#include "metagame/core/resources.h"

#include <optional>
#include <vector>

namespace korvath {

/// Something that the game can grant. IContentModel applies it.
class IContent : public IMatchable<IContent>, public ICloneable<IContent> {};

// The default constructors below are only for reading from data.

class ResourceContent final : public IContent {
public:
    ResourceContent() = default;
    explicit ResourceContent(std::shared_ptr<IResource> resource);
    explicit ResourceContent(const IResource& resource) : _resource(resource.Clone()) {}

    const IResource& Resource() const { return *_resource; }
    bool IsMatch(const IContent& other) const override;
    std::shared_ptr<IContent> Clone() const override;

private:
    KORVATH_REFLECTED;
    std::shared_ptr<IResource> _resource;
};

/// A skill at a level. It matches the same skill granted in the same way, at any level.
class AbstractSkillContent : public IContent {
public:
    AbstractSkillContent() = default;
    AbstractSkillContent(korvath::SkillId skillId, int level);

    const korvath::SkillId& SkillId() const { return _skillId; }
    int Level() const { return _level; }
    bool IsMatch(const IContent& other) const override;

private:
    KORVATH_REFLECTED;
    korvath::SkillId _skillId;
    int _level = 0;
};

class SkillContent final : public AbstractSkillContent {
public:
    using AbstractSkillContent::AbstractSkillContent;
    std::shared_ptr<IContent> Clone() const override;
};

/// Lent until the end of the level.
class TemporarySkillContent final : public AbstractSkillContent {
public:
    using AbstractSkillContent::AbstractSkillContent;
    std::shared_ptr<IContent> Clone() const override;
};

/// A character at a level. It matches the same character granted in the same way, at any level.
class AbstractCharacterContent : public IContent {
public:
    AbstractCharacterContent() = default;
    AbstractCharacterContent(korvath::CharacterId characterId, int level);

    const korvath::CharacterId& CharacterId() const { return _characterId; }
    int Level() const { return _level; }
    bool IsMatch(const IContent& other) const override;

private:
    KORVATH_REFLECTED;
    korvath::CharacterId _characterId;
    int _level = 0;
};

class CharacterContent final : public AbstractCharacterContent {
public:
    using AbstractCharacterContent::AbstractCharacterContent;
    std::shared_ptr<IContent> Clone() const override;
};

/// Lent until the end of the level.
class TemporaryCharacterContent final : public AbstractCharacterContent {
public:
    using AbstractCharacterContent::AbstractCharacterContent;
    std::shared_ptr<IContent> Clone() const override;
};

/// Turns interstitial advertisements off for good.
class NoAdsContent final : public IContent {
public:
    bool IsMatch(const IContent& other) const override;
    std::shared_ptr<IContent> Clone() const override;
};

enum class Rarity { Common = 1, Uncommon = 2, Rare = 4, Epic = 8, Legendary = 16 };

/// One entry of a reward. A copy shares its content; a clone has its own.
struct ContentItem {
    ContentItem() = default;
    ContentItem(std::shared_ptr<IContent> content, korvath::Rarity rarity, bool hideByDefault);

    /// A common item, face down.
    static ContentItem Of(const IResource& resource);

    ContentItem Clone() const { return {Content->Clone(), Rarity, IsHide}; }

    /// The content if it is of that kind, or null.
    template <class Kind>
    const Kind* ContentAs() const {
        return dynamic_cast<const Kind*>(Content.get());
    }
    /// The resource it grants if that is of that kind, or null.
    template <class Kind>
    const Kind* ResourceAs() const {
        const auto* content = ContentAs<ResourceContent>();
        return content ? dynamic_cast<const Kind*>(&content->Resource()) : nullptr;
    }

    std::shared_ptr<IContent> Content;
    korvath::Rarity Rarity = korvath::Rarity::Common;
    bool IsHide = false; ///< Shown face down until it is revealed.
};

std::vector<ContentItem> CloneAll(const std::vector<ContentItem>& items);

/// One weighted entry of a drop table.
struct ContentDropData {
    int Weight = 0;
    std::shared_ptr<IContent> Content;
};

struct ChestDropItem {
    std::string Id; ///< A GUID.
    korvath::ContentItem ContentItem;
};

/// What came out of one chest and has not been taken yet.
struct ChestDropResult {
    ChestDropResult() = default;
    ChestDropResult(korvath::ChestId chestId, std::vector<ChestDropItem> dropItems);

    bool IsEmpty() const { return DropItems.empty(); }
    /// Nothing, and no change, when there is no such item.
    std::optional<ChestDropItem> TakeDropItem(std::string_view itemId);
    std::vector<ChestDropItem> TakeAllDropItems();

    korvath::ChestId ChestId;
    std::vector<ChestDropItem> DropItems;
};

} // namespace korvath
