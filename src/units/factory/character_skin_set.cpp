/*
 * Looks up the skins of heroes by id in the set's `Items`, and describes a skin's fields for
 * reflection. One lookup insists on a record, while the other only answers whether the id can be
 * used.
 */
#include "units/factory/character_skin_set.h"

#include "engine/content/object_template.h"
#include "engine/reflection/describe.h"
#include "metagame/configuration/configuration_exception.h"
#include "metagame/configuration/data/record_lookup.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/lookup.h"

#include <algorithm>

namespace korvath {

const CharacterSkinConfig&
CharacterSkinSetConfig::GetCharacterSkinConfig(const CharacterSkinId& skinId) const {
    // Checked first, so that an empty id is reported as such and not as a missing record.
    AssertUtils::NotEmpty(skinId, "skinId");
    return RequireRecord(FindSingle(Items, &CharacterSkinConfig::Id, skinId),
                         "CharacterSkinConfig with id", skinId.ToString());
}

bool CharacterSkinSetConfig::HasCharacterSkin(const CharacterSkinId& skinId) const {
    // Exactly one match counts: an id listed twice gives false, just as one that is absent. An
    // empty id is refused without a search.
    return !skinId.IsEmpty() && std::ranges::count(Items, skinId, &CharacterSkinConfig::Id) == 1;
}

KORVATH_DESCRIBE(CharacterSkinConfig) {
    type.Field("Id", &Self::Id)
        .Field("Skin", &Self::Skin)
        .Field("PromoLevelSprite", &Self::PromoLevelSprite)
        .Field("PromoLevelCompletedSprite", &Self::PromoLevelCompletedSprite)
        .Field("CharactersListSprite", &Self::CharactersListSprite)
        .Field("PromoCharacterSprite", &Self::PromoCharacterSprite)
        .Field("PromoCharacterGlowSprite", &Self::PromoCharacterGlowSprite);
}

KORVATH_DESCRIBE(CharacterSkinSetConfig) {}

} // namespace korvath
