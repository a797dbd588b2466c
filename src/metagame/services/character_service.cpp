/*
 * Answers which characters the player has and carries out selecting, levelling, hiring and ending
 * loans. Nothing is cached: sets, wallets and unlocks are thin views made over the saved state at
 * the moment of the call, so a change made through one is seen by the next. Obtain and UnlockNext
 * differ in their checks and price and then share Hire. A change that costs something is paid for
 * first, then made, then saved, and announced last. The providers read the same state and change
 * none of it.
 */
#include "metagame/services/character_service.h"

#include "engine/injection/container.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/contracts/metagame_signals.h"
#include "metagame/core/assert_utils.h"
#include "metagame/models/entity_factories.h"
#include "metagame/models/resource_model.h"
#include "metagame/storage/game_state_storage.h"

namespace korvath {
namespace {

// The owned ids are worked out from the character set at this call, so the next character to
// unlock follows from who is held now, with no separate record to keep in step. The provider and
// the service share this, so both give the same answer.
CharacterUnlock UnlockOf(const GameState& state) {
    return {state.CharacterUnlock, CharacterUnlock::OwnedIds(state.CharacterSet)};
}

class CharacterProvider final : public ICharacterProvider {
public:
    CharacterProvider(IGameStateStorage& storage, ICharacterFactory& factory,
                      ICharacterConfiguration& characterConfiguration,
                      ISkillConfiguration& skillConfiguration)
        : _storage(storage), _factory(factory), _characterConfiguration(characterConfiguration),
          _skillConfiguration(skillConfiguration) {}

    // A character made by the factory is just returned, not put into the saved set; Hire is what
    // adds one.
    Character Get(const CharacterId& characterId) const override {
        const std::optional<Character> held = Held().FindCharacter(characterId);
        return held ? *held : _factory.CreateNotObtained(characterId);
    }

    std::vector<Character> GetObtained() const override { return Held().Characters(); }

    // If the configuration lists A and B, and the player owns B and C, the result is A at level 0,
    // B as held, then C at the end.
    std::vector<Character> GetAll() const override {
        std::vector<Character> characters;
        for (const CharacterId& id : _characterConfiguration.GetAllCharacters()) {
            characters.push_back(Get(id));
        }
        // A hidden character is offered no more, but stays with those who have it.
        for (const Character& held : GetObtained()) {
            if (!std::ranges::any_of(characters, [&](const Character& listed) {
                    return listed.Id() == held.Id();
                })) {
                characters.push_back(held);
            }
        }
        return characters;
    }

private:
    // Made anew at each call, so it must stay cheap and must write through to the saved set.
    CharacterSet Held() const {
        return {_storage.Get().CharacterSet, _characterConfiguration, _skillConfiguration};
    }

    IGameStateStorage& _storage;
    ICharacterFactory& _factory;
    ICharacterConfiguration& _characterConfiguration;
    ISkillConfiguration& _skillConfiguration;
};

class CharacterUnlockProvider final : public ICharacterUnlockProvider {
public:
    explicit CharacterUnlockProvider(IGameStateStorage& storage) : _storage(storage) {}

    CharacterUnlock Get() const override { return UnlockOf(_storage.Get()); }

private:
    IGameStateStorage& _storage;
};

class CharacterService final : public ICharacterService {
public:
    CharacterService(IGameStateStorage& storage, ICharacterFactory& factory,
                     ISkillFactory& skillFactory, IPriceModel& priceModel,
                     IResourceModel& resourceModel, ICharacterConfiguration& characterConfiguration,
                     ISkillConfiguration& skillConfiguration, ICharacterSignalObserver& signals)
        : _storage(storage), _factory(factory), _skillFactory(skillFactory),
          _priceModel(priceModel), _resourceModel(resourceModel),
          _characterConfiguration(characterConfiguration), _skillConfiguration(skillConfiguration),
          _signals(signals) {}

    bool CanSelect(const CharacterId& characterId) const override {
        return Held().CanSelectCharacter(characterId);
    }

    // No check is made here: a refusal is thrown by SelectCharacter, and the save is then skipped.
    void Select(const CharacterId& characterId) override {
        Held().SelectCharacter(characterId);
        _storage.Save();
    }

    std::optional<Character> GetSelected() const override { return Held().SelectedCharacter(); }

    bool CanLevelUp(const CharacterId& characterId) const override {
        const std::optional<Character> character = Held().FindCharacter(characterId);
        // The order matters: the price is asked for only once the character is known to be held
        // and able to go up.
        return character && character->CanLevelUp() &&
               _priceModel.CanPayPrice(Wallet(), character->LevelUpPrice());
    }

    void LevelUp(const CharacterId& characterId) override {
        const std::optional<Character> character = Held().FindCharacter(characterId);
        if (!character) {
            throw InvalidOperationError(
                fmt::format("The character with id {} is not found", characterId.ToString()));
        }
        // The price is that of the present level, so it has to be read before LevelUp. Paying
        // first means that a payment that fails leaves the level as it was.
        _priceModel.PayPrice(Wallet(), character->LevelUpPrice());
        character->LevelUp();
        SaveAndAnnounce(*character);
    }

    bool CanObtain(const CharacterId& characterId) const override {
        return !Held().HasCharacter(characterId) &&
               _priceModel.CanPayPrice(Wallet(),
                                       _factory.CreateNotObtained(characterId).LevelUpPrice());
    }

    void Obtain(const CharacterId& characterId) override {
        if (Held().HasCharacter(characterId)) {
            throw InvalidOperationError(
                fmt::format("The character with id {} is already exists", characterId.ToString()));
        }
        // One object serves for both the price and the hire, so what is paid belongs to the
        // character that is added.
        const Character character = _factory.CreateNotObtained(characterId);
        Hire(character, character.LevelUpPrice());
    }

    bool CanUnlockNext() const override {
        // Empty when the sequence has nobody left to unlock; UnlockNext and ApplyUnlockBoost throw
        // in that case, while this returns false.
        const std::optional<CharacterParts> parts =
            UnlockOf(_storage.Get()).GetCharacterPartsRequired();
        // A hero that the configuration hides is hired by nobody.
        return parts && _characterConfiguration.IsExists(parts->CharacterId()) &&
               _priceModel.CanPayPrice(Wallet(), ResourcePrice(*parts));
    }

    void UnlockNext() override {
        const std::optional<CharacterParts> parts =
            UnlockOf(_storage.Get()).GetCharacterPartsRequired();
        if (!parts) {
            throw InvalidOperationError("No characters for unlock");
        }
        // The parts were read before the hire, which changes who is owned and so which character
        // is next.
        Hire(_factory.CreateNotObtained(parts->CharacterId()), ResourcePrice(*parts));
    }

    CharacterParts ApplyUnlockBoost() override {
        const CharacterUnlock unlock = UnlockOf(_storage.Get());
        const std::optional<CharacterParts> required = unlock.GetCharacterPartsRequired();
        if (!required) {
            throw InvalidOperationError("Can't apply unlock boost. No characters to unlock.");
        }
        // The product is not divided by 100, so BoostPercent counts as a fraction. At 0.25, a need
        // of 10 parts gives 2.5, which rounds to the even 2, and a need of 30 gives 7.5, which
        // rounds to 8. Parts already in the wallet do not enter into it.
        const float amount =
            static_cast<float>(unlock.BoostPercent()) * static_cast<float>(required->Amount());
        const CharacterParts parts(required->CharacterId(), RoundHalfEvenToInt(amount));
        // The parts just go into the wallet; hiring still takes a call to UnlockNext, and no
        // signal is fired here.
        _resourceModel.AddResource(Wallet(), parts);
        _storage.Save();
        return parts;
    }

    void RemoveAllTemporary() override {
        // Each pass removes from the saved set, so the loop relies on TemporaryCharacters giving a
        // list of its own rather than a view of that set.
        for (const Character& character : Held().TemporaryCharacters()) {
            Held().RemoveTemporaryCharacter(character.Id());
            _factory.Remove(character.Id());
            // A loan from before a restart is unknown to the factory, but its skills may not be.
            for (const Skill& skill : character.Skills()) {
                _skillFactory.Remove(skill.Id());
            }
        }
        // One save covers the whole sweep, and it runs even when there was no loan to end.
        _storage.Save();
    }

private:
    CharacterSet Held() const {
        return {_storage.Get().CharacterSet, _characterConfiguration, _skillConfiguration};
    }
    Inventory Wallet() const { return Inventory(_storage.Get().Inventory); }

    // Callers work out the price before this raises the level, so it is still the level-0 price or
    // the parts asked for. A payment that throws leaves the character neither raised nor added.
    void Hire(const Character& character, const IPrice& price) {
        _priceModel.PayPrice(Wallet(), price);
        // One that is on loan has a level already, and hiring it adds none.
        character.RaiseLevelTo(1);
        Held().AddCharacter(character);
        SaveAndAnnounce(character);
    }

    // Saving comes first, so an observer that reads the storage, or throws, finds the change
    // already stored. The level sent is the new one: 1 for a character just hired from level 0.
    void SaveAndAnnounce(const Character& character) {
        _storage.Save();
        _signals.Fire({{character.Id(), character.Level().Value()}});
    }

    IGameStateStorage& _storage;
    ICharacterFactory& _factory;
    // Needed only to drop the skills of characters whose loan ends.
    ISkillFactory& _skillFactory;
    IPriceModel& _priceModel;
    IResourceModel& _resourceModel;
    ICharacterConfiguration& _characterConfiguration;
    ISkillConfiguration& _skillConfiguration;
    ICharacterSignalObserver& _signals;
};

} // namespace

// The unlock provider is also used by the campaign's progress provider, so campaign services
// depend on this call.
void BindCharacterServices(Container& container) {
    container.Bind<ICharacterProvider, CharacterProvider>();
    container.Bind<ICharacterUnlockProvider, CharacterUnlockProvider>();
    container.Bind<ICharacterService, CharacterService>();
}

} // namespace korvath
