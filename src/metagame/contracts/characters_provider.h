#pragma once

#include "engine/reactive/reactive_property.h"
#include "metagame/core/ids.h"

#include <memory>
#include <vector>

namespace korvath {

struct UnitPreset;

/// A character together with the unit that plays it. It follows the saved game.
class ICharacterProgressInfo {
public:
    virtual ~ICharacterProgressInfo() = default;

    virtual const UnitPreset& Preset() const = 0;
    virtual const CharacterId& Id() const = 0;
    virtual bool IsObtained() const = 0;
    virtual const ReactiveProperty<int>& CurrentLevel() const = 0;
};

using CharacterInfo = std::shared_ptr<ICharacterProgressInfo>;

/// The roster of heroes, and the one that is played.
class ICharactersProvider : public virtual Tracked {
public:
    virtual const Event<const CharacterInfo&>& CharacterSelected() const = 0;
    virtual CharacterInfo SelectedCharacter() const = 0;
    virtual std::vector<CharacterInfo> AllCharacters() const = 0;
    /// Lent ones are left out.
    virtual std::vector<CharacterInfo> ObtainedCharacters() const = 0;
    /// Null for an id that is not configured.
    virtual CharacterInfo GetInfo(const CharacterId& characterId) const = 0;
    /// Saves the choice. False for a character that is not held.
    virtual bool TrySelectCharacter(const CharacterId& characterId) = 0;
};

/// The roster as the lobby sees it. It lists only owned characters, but can select any for a
/// preview; one that is held also becomes the one that is played.
class IViewCharactersProvider : public ICharactersProvider {};

} // namespace korvath
