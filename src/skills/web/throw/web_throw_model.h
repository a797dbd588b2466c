#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "skills/web/abstract_web_skill.h"

namespace korvath {

/// Angles are in degrees, clockwise seen from above.
struct WebThrowSkillModel : WebSkillModel {
    /// Anything but `Weapon` throws the enemy.
    enum class ThrowTarget { Enemy, Weapon, EnvironmentItem };

    ThrowTarget ThrowTargetType = ThrowTarget::Enemy;

    // The spin
    AnimatorTriggerInfo pullTrigger;
    AnimatorTriggerInfo rotateTrigger;    ///< Its length is the time of one full turn.
    float minRotation = 540.0f;           ///< The spin and the wind-up together.
    float rotateDistance = 0.0f;          ///< The radius.
    float correctDistanceDuration = 0.0f; ///< Seconds in which the object reaches that radius.
    /// The object rises by this times a curve in the spin, and again in the wind-up and flight.
    float rotateHeight = 0.7f;
    float rotateWeaponHeight = 0.1f;
    Curve rotateHeightCurve;
    LayerMask knockOffLayerMask;
    DamageObject knockOffDamage; ///< In every frame, to those whom the strand crosses.

    // The release
    AnimatorTriggerInfo rotateToThrowTrigger;
    AnimatorTriggerInfo throwTrigger;   ///< The flight takes as long as it plays.
    float rotateToThrowAngle = 0.0f;    ///< A shorter turn to the release takes a full turn more.
    float pullAngle = 120.0f;           ///< The turn during the wind-up.
    float extraRotationDuration = 0.3f; ///< The share of the flight for which that turn goes on.
    Curve throwHeightCurve;

    // The landing
    Vec2 validTargetDistance; ///< It aims at the nearest enemy whose gap to the hero lies in here.
    float throwDistance = 0.0f; ///< With nobody to aim at.
    float minimalThrowDistance = 0.0f;
    DamageObject fallDamage;
    DamageObject fallSplashDamage; ///< Round the landing, and to whoever a thrown weapon touches.
    float splashRadius = 0.0f;     ///< Nothing reads it.

    // What the enemy plays
    AnimatorTriggerInfo enemyStunnTrigger;
    AnimatorTriggerInfo enemyPullTrigger; ///< As he loses his weapon.
    AnimatorTriggerInfo enemyRotateLoopTrigger;
    AnimatorTriggerInfo enemyRotateToThrowTrigger;
    AnimatorTriggerInfo enemyFallTrigger;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// On the hero, it shows the geometry of the last throw in the debug panel.
class WebThrowDrawer final : public Component {
public:
    float radius = 3.0f;
    Color baseColor{0.0f, 1.0f, 0.0f, 1.0f};
    Color startThrowColor{0.0f, 0.0f, 1.0f, 1.0f};
    Color endThrowColor{1.0f, 0.0f, 0.0f, 1.0f};
    Vec3 throwPosition{0.0f};
    Vec3 targetDirection{0.0f};
    Vec3 throwedObjectDirection{0.0f};
    float rotateAngle = 0.0f;
    float rotateToThrowAngle = 0.0f;
};

} // namespace korvath
