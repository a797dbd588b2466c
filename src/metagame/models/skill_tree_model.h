#pragma once

#include "metagame/entities/character.h"

namespace korvath {

class Container;

/// The rules of the characters' skill trees. Prices and saving are ISkillService's business. A lent
/// skill counts as obtained for as long as the loan lasts.
class ISkillTreeModel {
public:
    virtual ~ISkillTreeModel() = default;

    /// The character's own, or else one that is not obtained.
    virtual Skill GetSkill(const Character& character, const SkillId& skillId) = 0;
    /// Those whose parents are all obtained, whether or not they are obtained themselves.
    virtual std::vector<Skill> GetUnlockedSkills(const Character& character) = 0;
    /// It is this obtained character's, is not obtained yet, and everything above it is.
    virtual bool CanObtainSkill(const Character& character, const SkillId& skillId) = 0;
    virtual void ObtainSkill(const Character& character, const SkillId& skillId) = 0;
    virtual std::vector<SkillSlot> GetRootSkills(const Character& character) = 0;
    virtual std::vector<SkillSlot> GetChildSkills(const Character& character,
                                                  const SkillId& skillId) = 0;
};

void BindSkillTreeModel(Container& container);

} // namespace korvath
