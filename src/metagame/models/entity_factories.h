#pragma once

#include "metagame/entities/character.h"

namespace korvath {

class Container;

// The factories make the records of skills and characters that are not in the saved game yet, and
// hand out the same record for an id until it is removed. So whoever was listening to one that was
// not obtained sees its level rise. Creating never lowers a level, and an id that the configuration
// does not know is an InvalidOperationError.

class ISkillFactory {
public:
    virtual ~ISkillFactory() = default;

    Skill CreateNotObtained(const SkillId& skillId) { return Create(skillId, 0); }
    virtual Skill Create(const SkillId& skillId, int level) = 0;
    virtual void Remove(const SkillId& skillId) = 0;
};

class ICharacterFactory {
public:
    virtual ~ICharacterFactory() = default;

    Character CreateNotObtained(const CharacterId& characterId) { return Create(characterId, 0); }
    virtual Character Create(const CharacterId& characterId, int level) = 0;
    /// Forgets its skills too.
    virtual void Remove(const CharacterId& characterId) = 0;
};

void BindEntityFactories(Container& container);

} // namespace korvath
