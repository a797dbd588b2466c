#pragma once

#include "skills/web/throw/throwing_object_behaviour.h"

namespace korvath {

class WeaponController;

/// Keeps an enemy stunned while he is whirled, and hurts him and his neighbours where he lands. Cut
/// short after the pull, it knocks him down where he is.
class ThrowingUnitBehaviour final : public AbstractThrowingObjectBehaviour {
public:
    ThrowingUnitBehaviour(IUnit& unitInvoker, const WebThrowSkillModel& model, IUnit& throwingUnit)
        : AbstractThrowingObjectBehaviour(unitInvoker, model), _throwingUnit(throwingUnit) {}

    Handle<SceneObject> ThrowingObject() const override;
    void OnUse() override;
    void SkillInterrupt(WebThrowStage stage) override;
    void SkillComplete() override;

private:
    float RotateHeight() const override { return _data.rotateHeight; }
    void PrepareTrail() override;
    void RotateObjectPreparations() override;
    Routine Throw() override;

    void Stun(const AnimatorTriggerInfo& animation);
    void Land();

    Handle<IUnit> _throwingUnit;
    bool _hasLanded = false;
};

/// Tears an enemy's weapon away and flings it at the nearest of them. However the throw ends, the
/// weapon is left lying free.
class ThrowingWeaponBehaviour final : public AbstractThrowingObjectBehaviour {
public:
    ThrowingWeaponBehaviour(IUnit& unitInvoker, const WebThrowSkillModel& model,
                            IUnit& throwingUnit, WeaponController& weapon);

    Handle<SceneObject> ThrowingObject() const override;
    void OnUse() override;
    void SkillInterrupt(WebThrowStage stage) override;
    void SkillComplete() override;

private:
    void Pull() override;
    float RotateHeight() const override { return _data.rotateWeaponHeight; }
    void PrepareTrail() override;
    Routine Throw() override;

    void TakeWeapon();
    void FreeWeapon();
    void PushWeaponAway(float impulse);
    void SpinWeapon();
    void SelectedEnemyCollisionEnter(SceneObject& struck);
    Routine ControlThrowingObject(Handle<SceneObject> target, float duration);

    Handle<IUnit> _throwingUnit;
    Handle<WeaponController> _weapon;
    Subscription _weaponCollisions;
};

} // namespace korvath
