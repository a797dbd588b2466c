#pragma once

#include "engine/reflection/json.h"

#include <compare>
#include <string>
#include <string_view>

namespace korvath {

/// A string in a type of its own, so that ids of different kinds cannot be mixed up. Data holds it
/// as the bare string. The empty id stands for "none".
template <class Kind>
class EntityId {
public:
    EntityId() = default;
    explicit EntityId(std::string_view value) : _value(value) {}

    const std::string& ToString() const { return _value; }
    operator const std::string&() const { return _value; }
    bool IsEmpty() const { return _value.empty(); }
    auto operator<=>(const EntityId&) const = default;

    static EntityId FromJson(const Json& json) {
        return json.IsNull() ? EntityId() : EntityId(json.AsString());
    }
    Json ToJson() const { return IsEmpty() ? Json() : Json(_value); }

private:
    std::string _value;
};

using CharacterId = EntityId<struct CharacterIdKind>;
using CharacterSkinId = EntityId<struct CharacterSkinIdKind>;
using ChestId = EntityId<struct ChestIdKind>;
using ContentPackId = EntityId<struct ContentPackIdKind>;
/// A product of the platform's store.
using InAppProductId = EntityId<struct InAppProductIdKind>;
/// An entry of our own purchase catalog.
using InAppPurchaseId = EntityId<struct InAppPurchaseIdKind>;
using InterstitialPlacementName = EntityId<struct InterstitialPlacementNameKind>;
using OfferId = EntityId<struct OfferIdKind>;
using SkillId = EntityId<struct SkillIdKind>;
using SpriteAssetId = EntityId<struct SpriteAssetIdKind>;
using UnitId = EntityId<struct UnitIdKind>;
using VideoClipAssetId = EntityId<struct VideoClipAssetIdKind>;

// A playable character's unit preset has the character's id.
inline UnitId ToUnitId(const CharacterId& id) {
    return UnitId(id.ToString());
}
inline CharacterId ToCharacterId(const UnitId& id) {
    return CharacterId(id.ToString());
}

namespace InterstitialPlacements {
inline const InterstitialPlacementName Again{"Again"};
inline const InterstitialPlacementName AfterLevel{"AfterLevel"};
} // namespace InterstitialPlacements

} // namespace korvath
