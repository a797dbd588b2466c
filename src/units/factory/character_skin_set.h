#pragma once

#include "metagame/configuration/data/list_config_asset.h"
#include "metagame/contracts/character_skin_catalog.h"
#include "metagame/core/ids.h"
#include "units/factory/unit_preset.h"

namespace korvath {

/// One look of a hero: its model, and the pictures of it that the windows show.
struct CharacterSkinConfig {
    CharacterSkinId Id;
    korvath::Skin Skin;
    SpriteAssetId PromoLevelSprite;
    SpriteAssetId PromoLevelCompletedSprite;
    SpriteAssetId CharactersListSprite;
    SpriteAssetId PromoCharacterSprite;
    SpriteAssetId PromoCharacterGlowSprite;
};

class ICharacterSkinSetConfig {
public:
    virtual ~ICharacterSkinSetConfig() = default;
    /// Throws ConfigurationException for an unknown id.
    virtual const CharacterSkinConfig&
    GetCharacterSkinConfig(const CharacterSkinId& skinId) const = 0;
};

struct CharacterSkinSetConfig final : ListConfigAsset<CharacterSkinConfig>,
                                      ICharacterSkinSetConfig,
                                      ICharacterSkinCatalog {
    const CharacterSkinConfig& GetCharacterSkinConfig(const CharacterSkinId& skinId) const override;
    bool HasCharacterSkin(const CharacterSkinId& skinId) const override;
};

} // namespace korvath
