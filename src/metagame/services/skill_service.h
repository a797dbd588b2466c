#pragma once

#include "engine/core/handle.h"
#include "metagame/entities/skill.h"

namespace korvath {

class Container;

/// The characters' skill trees as the game uses them. Every change is saved. A lent skill counts as
/// obtained for as long as the loan lasts.
class ISkillService : public virtual Tracked {
public:
    virtual bool IsObtained(const CharacterId& characterId, const SkillId& skillId) const = 0;
    /// The tree allows it, and the player can pay.
    virtual bool CanObtain(const CharacterId& characterId, const SkillId& skillId) const = 0;
    /// The tree allows it; so false also when the skill is obtained already.
    virtual bool HasObtainedParentSkills(const CharacterId& characterId,
                                         const SkillId& skillId) const = 0;
    /// Pays and fires SkillObtainedSignal, or throws InvalidOperationError and changes nothing.
    virtual void Obtain(const CharacterId& characterId, const SkillId& skillId) = 0;
    /// Lends the skill, if its character is held.
    virtual void ObtainTemporary(const SkillId& skillId) = 0;
    /// Ends every loan of a skill to an owned character.
    virtual void RemoveAllTemporary() = 0;

    virtual std::vector<Skill> GetObtainedSkills(const CharacterId& characterId) const = 0;
    /// Those whose parents are all obtained, whether or not they are obtained themselves.
    virtual std::vector<Skill> GetUnlockedSkills(const CharacterId& characterId) const = 0;
    virtual std::vector<SkillSlot> GetRootSkills(const CharacterId& characterId) const = 0;
    virtual std::vector<SkillSlot> GetChildSkills(const CharacterId& characterId,
                                                  const SkillId& skillId) const = 0;
};

void BindSkillService(Container& container);

} // namespace korvath
