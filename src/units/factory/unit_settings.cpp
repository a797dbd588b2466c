/*
 * Decides whether a skill family may be launched by a unit, and describes the shared unit rules
 * for reflection, so that they can be filled from data.
 */
#include "units/factory/unit_settings.h"

#include "engine/reflection/describe.h"

namespace korvath {

bool SkillFamilyAvailabilitySettings::CanLaunch(const IUnit& unit,
                                                std::string_view familyName) const {
    // The name must match an entry exactly, letter case included. The condition is tested only for
    // a listed family, so an empty FamilySet refuses every name.
    return std::ranges::find(FamilySet, familyName) != FamilySet.end() &&
           IsAvailable.IsPassed(unit);
}

KORVATH_DESCRIBE(SkillFamilyAvailabilitySettings) {
    type.Field("FamilySet", &Self::FamilySet).Field("IsAvailable", &Self::IsAvailable);
}

KORVATH_DESCRIBE(UnitSettings) {
    // These strings are the names used in data; renaming one here breaks content that uses the old
    // name.
    type.Field("canTakeDamage", &Self::canTakeDamage)
        .Field("canDamagePierce", &Self::canDamagePierce)
        .Field("canRunSkills", &Self::canRunSkills)
        .Field("skillFamilyAvailabilitySet", &Self::skillFamilyAvailabilitySet)
        .Field("canMove", &Self::canMove)
        .Field("calculatedConditions", &Self::calculatedConditions)
        .Field("blockRigidbody", &Self::blockRigidbody)
        .Field("blockZAxisRigidbody", &Self::blockZAxisRigidbody)
        .Field("maxFallSpeed", &Self::maxFallSpeed)
        .Field("gravityAcceleration", &Self::gravityAcceleration);
}

} // namespace korvath
