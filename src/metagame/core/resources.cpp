/*
 * Does the arithmetic on amounts and decides which resources are the same thing. The static
 * operations first require a match, then compute in 64 bits, narrow with SaturatedAmount and put
 * the result in a clone of the first operand. The member versions run the static ones and copy
 * only the amount back, through SetAmount, so the object and its listeners stay in place.
 */
#include "metagame/core/resources.h"

#include "engine/reflection/describe.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/plausible_range.h"

#include <algorithm>
#include <limits>

namespace korvath {
namespace {

// The match is asked of `a`, so a kind's own IsMatch decides. `verb` only completes the message.
void RequireMatch(const IResource& a, const IResource& b, std::string_view verb) {
    if (!a.IsMatch(b)) {
        throw ArgumentError(fmt::format("Only matchable resources can be {}.", verb), "b");
    }
}

} // namespace

int SaturatedAmount(std::int64_t amount) {
    using Limits = std::numeric_limits<int>;
    // 2000000000 plus 2000000000 is 4000000000, which becomes 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(amount, Limits::min(), Limits::max()));
}

int Resource::Compare(const IResource& a, const IResource& b) {
    RequireMatch(a, b, "compared");
    if (a.Amount() == b.Amount()) {
        return 0;
    }
    return a.Amount() < b.Amount() ? -1 : 1;
}

std::shared_ptr<IResource> Resource::Add(const IResource& a, const IResource& b) {
    RequireMatch(a, b, "added");
    // Widening the first operand makes the whole sum 64-bit; two ints would overflow before
    // SaturatedAmount saw the result.
    return Create(a, SaturatedAmount(std::int64_t{a.Amount()} + b.Amount()));
}

std::shared_ptr<IResource> Resource::Subtract(const IResource& a, const IResource& b) {
    RequireMatch(a, b, "subtracted");
    return Create(a, SaturatedAmount(std::int64_t{a.Amount()} - b.Amount()));
}

std::shared_ptr<IResource> Resource::Create(const IResource& resourcePrototype, int amount) {
    std::shared_ptr<IResource> created = resourcePrototype.Clone();
    // The clone must derive from Resource, or the cast throws std::bad_cast: IResource itself has
    // no way to set an amount.
    dynamic_cast<Resource&>(*created).SetAmount(amount);
    return created;
}

Subscription Resource::Subscribe(std::function<void(int)> listener) const {
    return _amount.Subscribe(std::move(listener));
}

void Resource::Add(const IResource& other) {
    // A mismatch throws before SetAmount is reached, so the amount is then unchanged.
    SetAmount(Add(*this, other)->Amount());
}

void Resource::Subtract(const IResource& other) {
    SetAmount(Subtract(*this, other)->Amount());
}

// The type is written with its namespace because inside the class the plain name means the
// accessor.
CharacterParts::CharacterParts(korvath::CharacterId characterId, int amount)
    : Resource(amount), _characterId(std::move(characterId)) {
    AssertUtils::NotEmpty(_characterId, "characterId");
}

bool CharacterParts::IsMatch(const IResource& other) const {
    // The cast gives null for any other kind, so parts never match shards, even those of the same
    // character.
    const auto* parts = dynamic_cast<const CharacterParts*>(&other);
    return parts && parts->_characterId == _characterId;
}

std::shared_ptr<IResource> CharacterParts::Clone() const {
    // The copy keeps the id along with the amount, so the clone matches its source.
    return std::make_shared<CharacterParts>(*this);
}

CharacterShards::CharacterShards(korvath::CharacterId characterId, int amount)
    : Resource(amount), _characterId(std::move(characterId)) {
    AssertUtils::NotEmpty(_characterId, "characterId");
}

bool CharacterShards::IsMatch(const IResource& other) const {
    const auto* shards = dynamic_cast<const CharacterShards*>(&other);
    return shards && shards->_characterId == _characterId;
}

std::shared_ptr<IResource> CharacterShards::Clone() const {
    return std::make_shared<CharacterShards>(*this);
}

ChestSet::ChestSet(korvath::ChestId chestId, int amount)
    : Resource(amount), _chestId(std::move(chestId)) {
    AssertUtils::NotEmpty(_chestId, "chestId");
}

bool ChestSet::IsMatch(const IResource& other) const {
    const auto* chests = dynamic_cast<const ChestSet*>(&other);
    return chests && chests->_chestId == _chestId;
}

std::shared_ptr<IResource> ChestSet::Clone() const {
    return std::make_shared<ChestSet>(*this);
}

KORVATH_DESCRIBE(Resource) {
    // Described as a property because the value lies inside a ReactiveProperty: writes go through
    // SetAmount. The upper limit of 1e9 still fits an int.
    type.Property("Amount", &Self::Amount, &Self::SetAmount)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 1e9));
}

// The currencies have no fields of their own; their amount is described on Resource.
KORVATH_DESCRIBE(Cash) {}
KORVATH_DESCRIBE(HeroToken) {}
KORVATH_DESCRIBE(AdToken) {}

KORVATH_DESCRIBE(CharacterParts) {
    type.Field("CharacterId", &Self::_characterId);
    // Repeats the constructor's check, since an object made by the default constructor starts with
    // an empty id.
    type.Validate([](Self& self) { AssertUtils::NotEmpty(self.CharacterId(), "characterId"); });
}

KORVATH_DESCRIBE(CharacterShards) {
    type.Field("CharacterId", &Self::_characterId);
    type.Validate([](Self& self) { AssertUtils::NotEmpty(self.CharacterId(), "characterId"); });
}

KORVATH_DESCRIBE(ChestSet) {
    type.Field("ChestId", &Self::_chestId);
    type.Validate([](Self& self) { AssertUtils::NotEmpty(self.ChestId(), "chestId"); });
}

} // namespace korvath
