/*
 * Presents characters as progress infos, which pair an id and a unit preset with live lookups of
 * level and ownership. CharactersProvider builds the infos and passes selections to the character
 * service; ViewCharactersProvider sits on top of it and remembers a selection of its own. Each of
 * the two has its own CharacterSelected event, so a listener hears only the provider it subscribed
 * to.
 */
#include "features/roster/characters_provider.h"

#include "engine/injection/container.h"
#include "levels/pools/unit_pools.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/core/assert_utils.h"
#include "metagame/services/character_service.h"

namespace korvath {
namespace {

/// It asks for its character at every call, because the end of a loan replaces the record.
class CharacterProgressInfo final : public ICharacterProgressInfo {
public:
    CharacterProgressInfo(CharacterId id, const UnitPreset* unitPreset,
                          const ICharacterProvider& characters)
        : _id(std::move(id)), _preset(unitPreset), _characters(characters) {
        // Preset() dereferences the pointer without a check, so a missing preset has to show up
        // here.
        AssertUtils::NotNull(unitPreset, "unitPreset");
    }

    const UnitPreset& Preset() const override { return *_preset; }
    const CharacterId& Id() const override { return _id; }
    bool IsObtained() const override { return _characters.Get(_id).IsObtained(); }
    const ReactiveProperty<int>& CurrentLevel() const override {
        return _characters.Get(_id).Level();
    }

private:
    CharacterId _id;
    const UnitPreset* _preset;
    const ICharacterProvider& _characters;
};

class CharactersProvider final : public ICharactersProvider {
public:
    CharactersProvider(ICharacterProvider& characterProvider, ICharacterService& characterService,
                       Lazy<IUnitsDatabase> unitsDatabase)
        : _characterProvider(characterProvider), _characterService(characterService),
          _unitsDatabase(unitsDatabase) {}

    const Event<const CharacterInfo&>& CharacterSelected() const override {
        return _characterSelected;
    }

    CharacterInfo SelectedCharacter() const override {
        const std::optional<Character> selected = _characterService.GetSelected();
        return selected ? GetInfo(selected->Id()) : nullptr;
    }

    std::vector<CharacterInfo> AllCharacters() const override {
        // Built at first need. An empty result is not kept as final, so a call made before there
        // are characters is tried again later; once filled, the list stays as it is, while its
        // infos still read level and ownership live.
        if (_allCharacters.empty()) {
            _allCharacters = InfosOf(_characterProvider.GetAll());
        }
        return _allCharacters;
    }

    std::vector<CharacterInfo> ObtainedCharacters() const override {
        // Made anew at each call, as the obtained characters change. These infos are other objects
        // than those in AllCharacters, so compare them by id, not by pointer.
        return InfosOf(_characterProvider.GetObtained());
    }

    CharacterInfo GetInfo(const CharacterId& characterId) const override {
        // Held in a local, since found points into it until the return. An unknown id gives null.
        const std::vector<CharacterInfo> all = AllCharacters();
        const auto found = std::ranges::find(all, characterId, &ICharacterProgressInfo::Id);
        return found == all.end() ? nullptr : *found;
    }

    bool TrySelectCharacter(const CharacterId& characterId) override {
        if (!_characterService.CanSelect(characterId)) {
            return false;
        }
        _characterService.Select(characterId);
        // Read back after Select, so listeners get what the service now holds.
        _characterSelected.Invoke(SelectedCharacter());
        return true;
    }

private:
    std::vector<CharacterInfo> InfosOf(const std::vector<Character>& characters) const {
        std::vector<CharacterInfo> infos;
        for (const Character& character : characters) {
            const UnitPreset* preset = _unitsDatabase->Find(ToUnitId(character.Id()));
            infos.push_back(std::make_shared<CharacterProgressInfo>(character.Id(), preset,
                                                                    _characterProvider));
        }
        return infos;
    }

    ICharacterProvider& _characterProvider;
    ICharacterService& _characterService;
    Lazy<IUnitsDatabase> _unitsDatabase;
    mutable std::vector<CharacterInfo> _allCharacters;
    Event<const CharacterInfo&> _characterSelected;
};

class ViewCharactersProvider final : public IViewCharactersProvider {
public:
    explicit ViewCharactersProvider(ICharactersProvider& roster) : _roster(roster) {}

    const Event<const CharacterInfo&>& CharacterSelected() const override {
        return _characterSelected;
    }
    CharacterInfo SelectedCharacter() const override {
        // Until a character has been chosen here, the roster's selection stands in.
        return _selectedCharacter ? _selectedCharacter : _roster.SelectedCharacter();
    }
    std::vector<CharacterInfo> AllCharacters() const override {
        return _roster.ObtainedCharacters();
    }
    std::vector<CharacterInfo> ObtainedCharacters() const override {
        return _roster.ObtainedCharacters();
    }
    CharacterInfo GetInfo(const CharacterId& characterId) const override {
        return _roster.GetInfo(characterId);
    }

    bool TrySelectCharacter(const CharacterId& characterId) override {
        // The answer is not used: the view moves to a known character even when the roster refuses
        // it. For such an id this returns true while the roster keeps its own selection; for an
        // unknown id it returns false, and the event carries the roster's selection.
        _roster.TrySelectCharacter(characterId);
        _selectedCharacter = GetInfo(characterId);
        _characterSelected.Invoke(SelectedCharacter());
        return _selectedCharacter != nullptr;
    }

private:
    ICharactersProvider& _roster;
    CharacterInfo _selectedCharacter;
    Event<const CharacterInfo&> _characterSelected;
};

} // namespace

void BindCharactersProviders(Container& container) {
    container.Bind<ICharactersProvider, CharactersProvider>();
    container.Bind<IViewCharactersProvider, ViewCharactersProvider>();
}

} // namespace korvath
