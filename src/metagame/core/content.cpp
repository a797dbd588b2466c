/*
 * Implements the kinds of content that can be granted, the reward items that wrap them and the
 * result of opening a chest. Matching compares kind and identity, and cloning yields an
 * independent object, so a cloned reward shares nothing with its source. The descriptions at the
 * end list the fields for reflection and repeat the constructors' content and id checks, because
 * an object read from data starts from a default constructor that checks nothing.
 */
#include "metagame/core/content.h"

#include "engine/reflection/describe.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/plausible_range.h"

namespace korvath {

// Shares the given resource with the caller, whereas the constructor that takes a reference clones
// it.
ResourceContent::ResourceContent(std::shared_ptr<IResource> resource)
    : _resource(std::move(resource)) {
    // Tests the member, not the parameter, which the move has already emptied.
    AssertUtils::NotNull(_resource, "resource");
}

bool ResourceContent::IsMatch(const IContent& other) const {
    const auto* content = dynamic_cast<const ResourceContent*>(&other);
    // The cast gives null for another kind of content, which ends the test before the resource is
    // touched. Otherwise the resources decide between themselves what counts as a match.
    return content && content->_resource->IsMatch(*_resource);
}

std::shared_ptr<IContent> ResourceContent::Clone() const {
    // Dereferencing picks the constructor that clones the resource. Passing the pointer itself
    // would leave both contents sharing one resource.
    return std::make_shared<ResourceContent>(*_resource);
}

AbstractSkillContent::AbstractSkillContent(korvath::SkillId skillId, int level)
    : _skillId(std::move(skillId)), _level(level) {
    AssertUtils::NotEmpty(_skillId, "skillId");
}

bool AbstractSkillContent::IsMatch(const IContent& other) const {
    // The exact type is compared first, which keeps a lent skill apart from an owned one and makes
    // the static_cast valid. Level is left out: SkillContent for one skill at level 1 matches the
    // same at level 3, but not a TemporarySkillContent.
    return typeid(other) == typeid(*this) &&
           static_cast<const AbstractSkillContent&>(other)._skillId == _skillId;
}

std::shared_ptr<IContent> SkillContent::Clone() const {
    // A plain copy is enough here, because the id and the level are held by value.
    return std::make_shared<SkillContent>(*this);
}

std::shared_ptr<IContent> TemporarySkillContent::Clone() const {
    return std::make_shared<TemporarySkillContent>(*this);
}

AbstractCharacterContent::AbstractCharacterContent(korvath::CharacterId characterId, int level)
    : _characterId(std::move(characterId)), _level(level) {
    AssertUtils::NotEmpty(_characterId, "characterId");
}

bool AbstractCharacterContent::IsMatch(const IContent& other) const {
    // Works as for skills: the exact type has to agree before the cast, then only the id counts.
    return typeid(other) == typeid(*this) &&
           static_cast<const AbstractCharacterContent&>(other)._characterId == _characterId;
}

std::shared_ptr<IContent> CharacterContent::Clone() const {
    return std::make_shared<CharacterContent>(*this);
}

std::shared_ptr<IContent> TemporaryCharacterContent::Clone() const {
    return std::make_shared<TemporaryCharacterContent>(*this);
}

bool NoAdsContent::IsMatch(const IContent& other) const {
    // There are no fields to compare, so two objects of this type match.
    return typeid(other) == typeid(NoAdsContent);
}

std::shared_ptr<IContent> NoAdsContent::Clone() const {
    return std::make_shared<NoAdsContent>();
}

ContentItem::ContentItem(std::shared_ptr<IContent> content, korvath::Rarity rarity,
                         bool hideByDefault)
    : Content(std::move(content)), Rarity(rarity), IsHide(hideByDefault) {
    // Clone and the described form rely on content being there, so a null is stopped here.
    AssertUtils::NotNull(Content, "content");
}

ContentItem ContentItem::Of(const IResource& resource) {
    // The resource is cloned on the way in, so the caller's object stays independent of the item.
    return {std::make_shared<ResourceContent>(resource), Rarity::Common, true};
}

std::vector<ContentItem> CloneAll(const std::vector<ContentItem>& items) {
    std::vector<ContentItem> clones;
    for (const ContentItem& item : items) {
        // Clone dereferences the content, so a default-constructed item must be given content
        // before it gets here. The order of the items is kept.
        clones.push_back(item.Clone());
    }
    return clones;
}

ChestDropResult::ChestDropResult(korvath::ChestId chestId, std::vector<ChestDropItem> dropItems)
    : ChestId(std::move(chestId)), DropItems(std::move(dropItems)) {
    // Only the id is required; an empty list of items is accepted, and IsEmpty then returns true
    // at once.
    AssertUtils::NotEmpty(ChestId, "chestId");
}

std::optional<ChestDropItem> ChestDropResult::TakeDropItem(std::string_view itemId) {
    // Takes the first item with exactly this id; a second one with the same id would stay in the
    // list.
    const auto found = std::ranges::find(DropItems, itemId, &ChestDropItem::Id);
    if (found == DropItems.end()) {
        return std::nullopt;
    }
    // Copied before the erase, which invalidates the iterator. The copy shares the content
    // pointer, so the content outlives the removed entry.
    ChestDropItem item = *found;
    DropItems.erase(found);
    return item;
}

std::vector<ChestDropItem> ChestDropResult::TakeAllDropItems() {
    // Swaps in an empty list while returning the old one, so a second call returns nothing and no
    // item is handed out twice.
    return std::exchange(DropItems, {});
}

KORVATH_ENUM(Rarity, Common, Uncommon, Rare, Epic, Legendary);

KORVATH_DESCRIBE(ResourceContent) {
    type.Field("Resource", &Self::_resource);
    // Repeats the constructor's check for an object filled from data, since Resource()
    // dereferences the pointer without looking.
    type.Validate([](Self& self) { AssertUtils::NotNull(self._resource, "resource"); });
}

KORVATH_DESCRIBE(AbstractSkillContent) {
    // The plausible range is chained right after Level; keep the two together when adding a field.
    type.Field("SkillId", &Self::_skillId)
        .Field("Level", &Self::_level)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 10000));
    type.Validate([](Self& self) { AssertUtils::NotEmpty(self.SkillId(), "skillId"); });
}

KORVATH_DESCRIBE(AbstractCharacterContent) {
    type.Field("CharacterId", &Self::_characterId)
        .Field("Level", &Self::_level)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 10000));
    type.Validate([](Self& self) { AssertUtils::NotEmpty(self.CharacterId(), "characterId"); });
}

// The concrete kinds add no fields of their own; the id and level are described with their
// abstract bases.
KORVATH_DESCRIBE(SkillContent) {}
KORVATH_DESCRIBE(TemporarySkillContent) {}
KORVATH_DESCRIBE(CharacterContent) {}
KORVATH_DESCRIBE(TemporaryCharacterContent) {}
KORVATH_DESCRIBE(NoAdsContent) {}

KORVATH_DESCRIBE(ContentItem) {
    type.Field("Content", &Self::Content)
        .Field("Rarity", &Self::Rarity)
        .Field("IsHide", &Self::IsHide);
    type.Validate([](Self& self) { AssertUtils::NotNull(self.Content, "content"); });
}

KORVATH_DESCRIBE(ContentDropData) {
    // The range tag follows Weight and precedes Content, so a new field should not be put between
    // Weight and its tag.
    type.Field("Weight", &Self::Weight)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("Content", &Self::Content);
    type.Validate([](Self& self) { AssertUtils::NotNull(self.Content, "content"); });
}

KORVATH_DESCRIBE(ChestDropItem) {
    type.Field("Id", &Self::Id).Field("ContentItem", &Self::ContentItem);
    // The item is held by value and can't be null itself, so the check looks at the content inside
    // it.
    type.Validate(
        [](Self& self) { AssertUtils::NotNull(self.ContentItem.Content, "contentItem"); });
}

KORVATH_DESCRIBE(ChestDropResult) {
    type.Field("ChestId", &Self::ChestId).Field("DropItems", &Self::DropItems);
}

} // namespace korvath
