#pragma once

#include "metagame/core/ids.h"

namespace korvath {

/// The looks that heroes can be built in, as the unit factory holds them. The configuration names
/// them by id, and may be patched from afar; this is how such a patch is checked against them.
class ICharacterSkinCatalog {
public:
    virtual ~ICharacterSkinCatalog() = default;
    /// Whether a hero can be built in the skin: it is there, and only once.
    virtual bool HasCharacterSkin(const CharacterSkinId& skinId) const = 0;
};

} // namespace korvath
