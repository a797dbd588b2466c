#pragma once

#include "metagame/core/stat.h"
#include "metagame/entities/skill.h"

#include <optional>

namespace korvath {

class ICharacterConfiguration;

/// A playable character: a view of its record and its configuration. Copies share the record, and
/// keep it alive. One that the configuration hides since it was got still reads its configured
/// levels, stats and prices.
class Character final : public IHasState<CharacterState> {
public:
    Character(std::shared_ptr<CharacterState> state,
              const ICharacterConfiguration& characterConfiguration,
              const ISkillConfiguration& skillConfiguration);

    const CharacterId& Id() const { return _state->Id; }
    const ReactiveProperty<int>& Level() const { return _state->Level; }
    bool IsObtained() const { return Level().Value() > 0; }
    bool HasMaxLevel() const { return Level().Value() >= MaxLevel(); }
    float BaseDamage() const;
    const std::vector<Stat>& Stats() const { return GetStats(Level().Value()); }
    /// Above the highest level, those of the highest.
    const std::vector<Stat>& GetStats(int level) const;
    /// At level 0, the price of obtaining it; zero at the highest level.
    const IPrice& LevelUpPrice() const;

    bool CanLevelUp() const { return !HasMaxLevel(); }
    /// Throws InvalidOperationError at the highest level.
    void LevelUp() const;
    /// Never lowers it.
    void RaiseLevelTo(int level) const;

    /// Those it owns, then those lent to it.
    std::vector<Skill> Skills() const;
    std::vector<Skill> TemporarySkills() const;
    bool HasSkill(const SkillId& skillId) const { return FindSkill(skillId).has_value(); }
    std::optional<Skill> FindSkill(const SkillId& skillId) const;
    /// One it has already keeps the higher level, and is owned from now on.
    void AddSkill(const Skill& skill) const;
    /// Does nothing when it has that skill.
    void AddTemporarySkill(const Skill& skill) const;
    void RemoveTemporarySkill(const SkillId& skillId) const;

    CharacterState& State() const override { return *_state; }
    const std::shared_ptr<CharacterState>& SharedState() const { return _state; }

private:
    int MaxLevel() const;

    std::shared_ptr<CharacterState> _state;
    const ICharacterConfiguration* _characterConfiguration;
    const ISkillConfiguration* _skillConfiguration;
};

/// The characters that the player holds, owned or lent, and which of them is played.
class CharacterSet {
public:
    CharacterSet(CharacterSetState& state, const ICharacterConfiguration& characterConfiguration,
                 const ISkillConfiguration& skillConfiguration)
        : _state(&state), _characterConfiguration(&characterConfiguration),
          _skillConfiguration(&skillConfiguration) {}

    /// Only those that are owned.
    std::vector<Character> Characters() const { return Wrap(_state->Characters); }
    std::vector<Character> TemporaryCharacters() const { return Wrap(_state->TemporaryCharacters); }
    std::optional<Character> SelectedCharacter() const {
        return FindCharacter(_state->SelectedCharacter);
    }
    std::optional<Character> FindCharacter(const CharacterId& characterId) const;
    bool HasCharacter(const CharacterId& characterId) const {
        return FindCharacter(characterId).has_value();
    }
    bool CanSelectCharacter(const CharacterId& characterId) const {
        return HasCharacter(characterId);
    }

    /// The first one owned is selected. One that is held already is owned from now on, and both it
    /// and `character` get the higher level.
    void AddCharacter(const Character& character) const;
    /// Throws InvalidOperationError for one that is not held.
    void SelectCharacter(CharacterId characterId) const;
    /// Does nothing when it is held.
    void AddTemporaryCharacter(const Character& character) const;
    /// If it was selected, the previous selection comes back.
    void RemoveTemporaryCharacter(const CharacterId& characterId) const;

private:
    std::vector<Character> Wrap(const std::vector<std::shared_ptr<CharacterState>>& states) const;
    bool Holds(const CharacterId& idOrNone) const {
        return !idOrNone.IsEmpty() && HasCharacter(idOrNone);
    }

    CharacterSetState* _state;
    const ICharacterConfiguration* _characterConfiguration;
    const ISkillConfiguration* _skillConfiguration;
};

} // namespace korvath
