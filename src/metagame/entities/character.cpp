/*
 * Reads and changes characters and skills through shared records, so a change made through one
 * Character shows in its copies too. Owned and lent records sit in separate lists, and the methods
 * that add look in both, so that an id isn't held twice. CharacterSet also remembers the selection
 * before the current one, to have something to return to when a lent character goes away.
 */
#include "metagame/entities/character.h"

#include "metagame/configuration/character_configuration.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/prices.h"
#include "metagame/entities/held_records.h"

namespace korvath {

Character::Character(std::shared_ptr<CharacterState> state,
                     const ICharacterConfiguration& characterConfiguration,
                     const ISkillConfiguration& skillConfiguration)
    : _state(std::move(state)), _characterConfiguration(&characterConfiguration.Held()),
      _skillConfiguration(&skillConfiguration) {
    AssertUtils::NotNull(_state, "state");
}

int Character::MaxLevel() const {
    return _characterConfiguration->GetMaxLevel(Id());
}

float Character::BaseDamage() const {
    return _characterConfiguration->GetBaseDamage(Id());
}

const std::vector<Stat>& Character::GetStats(int level) const {
    // Only the upper end is limited: with a highest level of 10, level 12 reads the stats of 10.
    return _characterConfiguration->GetStats(Id(), std::min(level, MaxLevel()));
}

const IPrice& Character::LevelUpPrice() const {
    // At the highest level the configuration isn't asked, as there is no next level to price.
    return HasMaxLevel() ? ResourcePrice::Zero()
                         : _characterConfiguration->GetLevelUpPrice(Id(), Level().Value());
}

void Character::LevelUp() const {
    if (!CanLevelUp()) {
        throw InvalidOperationError("The character can't level up now");
    }
    _state->Level.SetValue(Level().Value() + 1);
}

// Not limited to the highest level. HasMaxLevel compares with >=, so a character raised above it
// still can't level up.
void Character::RaiseLevelTo(int level) const {
    _state->Level.SetValue(std::max(Level().Value(), level));
}

std::vector<Skill> Character::Skills() const {
    std::vector<Skill> skills;
    for (const HeldRecords<SkillState>* states : {&_state->Skills, &_state->TemporarySkills}) {
        for (const std::shared_ptr<SkillState>& state : *states) {
            skills.emplace_back(state, *_skillConfiguration);
        }
    }
    return skills;
}

std::vector<Skill> Character::TemporarySkills() const {
    // Relies on Skills putting the owned ones first: with 3 owned and 2 lent, it skips 3 and
    // returns the last 2.
    const std::vector<Skill> all = Skills();
    return {all.begin() + std::ssize(_state->Skills), all.end()};
}

std::optional<Skill> Character::FindSkill(const SkillId& skillId) const {
    AssertUtils::NotEmpty(skillId, "skillId");
    if (const auto state = FindHeld(_state->Skills, _state->TemporarySkills, skillId)) {
        return Skill(state, *_skillConfiguration);
    }
    return std::nullopt;
}

void Character::AddSkill(const Skill& skill) const {
    // If the skill is held already, the held record is the one raised and kept, and the record of
    // `skill` is not attached.
    AddOwned(_state->Skills, _state->TemporarySkills, skill.SharedState());
}

void Character::AddTemporarySkill(const Skill& skill) const {
    if (!HasSkill(skill.Id())) {
        _state->TemporarySkills.push_back(skill.SharedState());
    }
}

void Character::RemoveTemporarySkill(const SkillId& skillId) const {
    AssertUtils::NotEmpty(skillId, "skillId");
    RemoveHeld(_state->TemporarySkills, skillId);
}

std::optional<Character> CharacterSet::FindCharacter(const CharacterId& characterId) const {
    AssertUtils::NotEmpty(characterId, "characterId");
    if (const auto state = FindHeld(_state->Characters, _state->TemporaryCharacters, characterId)) {
        return Character(state, *_characterConfiguration, *_skillConfiguration);
    }
    return std::nullopt;
}

void CharacterSet::AddCharacter(const Character& character) const {
    // Read before AddOwned, which makes the list non-empty. Lent characters don't count, so the
    // first owned one takes the selection even from a lent one.
    const bool isFirst = _state->Characters.empty();
    const CharacterState& kept =
        AddOwned(_state->Characters, _state->TemporaryCharacters, character.SharedState());
    // AddOwned raises only the record it keeps. With a held one at level 4 and `character` at 2,
    // this brings `character` to 4 as well.
    character.RaiseLevelTo(kept.Level.Value());
    if (isFirst) {
        _state->SelectedCharacter = character.Id();
        _state->PreviousSelectedCharacter = character.Id();
    }
}

// Takes the id by value because RemoveTemporaryCharacter may pass PreviousSelectedCharacter
// itself, which is overwritten below before the id is stored.
void CharacterSet::SelectCharacter(CharacterId characterId) const {
    if (!CanSelectCharacter(characterId)) {
        throw InvalidOperationError(
            fmt::format("The character with id {} can't be selected now", characterId.ToString()));
    }
    // Selecting the same character again must not make it its own predecessor, or the way back
    // would be lost.
    if (_state->SelectedCharacter == characterId) {
        return;
    }
    _state->PreviousSelectedCharacter =
        Holds(_state->SelectedCharacter) ? _state->SelectedCharacter : characterId;
    _state->SelectedCharacter = std::move(characterId);
}

void CharacterSet::AddTemporaryCharacter(const Character& character) const {
    if (!HasCharacter(character.Id())) {
        _state->TemporaryCharacters.push_back(character.SharedState());
    }
}

void CharacterSet::RemoveTemporaryCharacter(const CharacterId& characterId) const {
    AssertUtils::NotEmpty(characterId, "characterId");
    RemoveHeld(_state->TemporaryCharacters, characterId);
    // Asked after the removal, so that the removed character no longer counts as held. With A
    // owned and then a lent B selected, removing B goes on to select A; removing some other loan
    // ends here.
    if (Holds(_state->SelectedCharacter)) {
        return;
    }
    const CharacterId& previous = _state->PreviousSelectedCharacter;
    // The first owned character is the last resort; with none owned, at() throws.
    SelectCharacter(Holds(previous) ? previous : _state->Characters.at(0)->Id);
}

std::vector<Character> CharacterSet::Wrap(const HeldRecords<CharacterState>& states) const {
    std::vector<Character> characters;
    for (const std::shared_ptr<CharacterState>& state : states) {
        characters.emplace_back(state, *_characterConfiguration, *_skillConfiguration);
    }
    return characters;
}

} // namespace korvath
