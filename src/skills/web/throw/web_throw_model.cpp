/*
 * Describes the throw's settings and its debug component to the reflection system by name, and
 * creates the skill that reads those settings.
 */
#include "skills/web/throw/web_throw_model.h"

#include "engine/reflection/describe.h"
#include "skills/web/throw/web_throw_skill.h"

namespace korvath {

Owned<IActiveSkill> WebThrowSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WebThrowSkill>(*this, unit, container);
}

// Lists the values in the order of their declaration.
KORVATH_ENUM(WebThrowSkillModel::ThrowTarget, Enemy, Weapon, EnvironmentItem);

// Names each member that `WebThrowSkillModel` declares itself; inherited ones, such as
// `breakPriority`, are not in this list. Some settings serve one kind of throw: `rotateHeight` and
// `fallDamage` belong to a thrown enemy, `rotateWeaponHeight` to a weapon. `fallSplashDamage`
// serves both, so tuning it for one changes the other.
KORVATH_DESCRIBE(WebThrowSkillModel) {
    // The two distances of a throw do not mix: `minimalThrowDistance` lengthens a throw at a
    // target, while `throwDistance` applies when there is none and is not raised to that minimum.
    type.Field("ThrowTargetType", &Self::ThrowTargetType)
        .Field("validTargetDistance", &Self::validTargetDistance)
        .Field("minRotation", &Self::minRotation)
        .Field("pullAngle", &Self::pullAngle)
        .Field("pullTrigger", &Self::pullTrigger)
        .Field("rotateTrigger", &Self::rotateTrigger)
        .Field("rotateToThrowTrigger", &Self::rotateToThrowTrigger)
        .Field("extraRotationDuration", &Self::extraRotationDuration)
        .Field("rotateDistance", &Self::rotateDistance)
        .Field("throwDistance", &Self::throwDistance)
        .Field("minimalThrowDistance", &Self::minimalThrowDistance)
        .Field("correctDistanceDuration", &Self::correctDistanceDuration)
        .Field("rotateToThrowAngle", &Self::rotateToThrowAngle)
        .Field("throwTrigger", &Self::throwTrigger)
        .Field("fallDamage", &Self::fallDamage)
        .Field("splashRadius", &Self::splashRadius)
        .Field("fallSplashDamage", &Self::fallSplashDamage)
        .Field("knockOffLayerMask", &Self::knockOffLayerMask)
        .Field("knockOffDamage", &Self::knockOffDamage)
        .Field("rotateHeight", &Self::rotateHeight)
        .Field("rotateWeaponHeight", &Self::rotateWeaponHeight)
        .Field("rotateHeightCurve", &Self::rotateHeightCurve)
        .Field("throwHeightCurve", &Self::throwHeightCurve)
        .Field("enemyStunnTrigger", &Self::enemyStunnTrigger)
        .Field("enemyPullTrigger", &Self::enemyPullTrigger)
        .Field("enemyRotateLoopTrigger", &Self::enemyRotateLoopTrigger)
        .Field("enemyRotateToThrowTrigger", &Self::enemyRotateToThrowTrigger)
        .Field("enemyFallTrigger", &Self::enemyFallTrigger);
}

// Covers every member of the component, so a new one needs a line here to show up beside the rest.
KORVATH_DESCRIBE(WebThrowDrawer) {
    type.Field("radius", &Self::radius)
        .Field("baseColor", &Self::baseColor)
        .Field("startThrowColor", &Self::startThrowColor)
        .Field("endThrowColor", &Self::endThrowColor)
        .Field("throwPosition", &Self::throwPosition)
        .Field("targetDirection", &Self::targetDirection)
        .Field("throwedObjectDirection", &Self::throwedObjectDirection)
        .Field("rotateAngle", &Self::rotateAngle)
        .Field("rotateToThrowAngle", &Self::rotateToThrowAngle);
}

} // namespace korvath
