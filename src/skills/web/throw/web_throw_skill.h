#pragma once

#include "engine/core/owned.h"
#include "skills/web/throw/throwing_object_behaviour.h"

namespace korvath {

/// Where a throw is aimed, and how its object is led round the hero.
class AbstractWebThrowSkill : public AbstractWebSkill<WebThrowSkillModel> {
public:
    using AbstractWebSkill::AbstractWebSkill;

    /// The nearest living enemy in the model's band, other than the one thrown. May be empty.
    static Handle<IUnit> FindTargetToHit(IUnit& invokerUnit, const WebThrowSkillModel& model,
                                         const SceneObject& throwingObject);
    /// Never behind a wall.
    static Vec3 CalculateLandPoint(IUnit& invokerUnit, const WebThrowSkillModel& model,
                                   const SceneObject& throwingObject, Vec3 initialDirection);
    /// The clockwise turn about `center`, above 0 and at most 360, that brings the object to the
    /// side opposite `finalPosition`.
    static float GetCorrectAngle(Vec3 rotatedObject, Vec3 center, Vec3 finalPosition);
    /// Hits those between the hero and the object, if he has the stat for it.
    static void KnockOffAttempt(IUnit& invokerUnit, const WebThrowSkillModel& model, Vec3 from,
                                Vec3 to, const SceneObject& throwingObject);
    /// Draws the object to that distance from its parent.
    static Routine MoveToRotationDistanceRoutine(float duration, Handle<SceneObject> target,
                                                 float distance);
    /// A copy of the attack in the hero's name, with no skill as its source.
    static DamageObject Stamped(DamageObject damage, IUnit& invokerUnit,
                                const WebThrowSkillModel& model);

protected:
    WebThrowStage _throwStage = WebThrowStage::Pull;
    /// Made anew for each use.
    Owned<IThrowingObjectBehaviour> _throwingObjectBehaviour;
};

/// Whirls an enemy, or the weapon torn from his hand, round the hero and hurls it. The skill looks
/// after the hero and the strand; a behaviour looks after what is thrown.
class WebThrowSkill final : public AbstractWebThrowSkill {
public:
    using AbstractWebThrowSkill::AbstractWebThrowSkill;

    /// A weapon throw also needs a weapon that can be taken.
    bool IsAvailable(std::string_view family) override;

private:
    void OnUse() override;
    Routine SkillSequence() override;
    void OnSkillComplete() override;
    void OnInterrupt() override;

    bool ThrowsWeapon() const;
    bool HasWeapon() const;
    Owned<IThrowingObjectBehaviour> ConstructBehaviour();
    Routine RunStage(WebThrowStage stage);
    void TurnToTarget();
    void ResetHero();

    Subscriptions _behaviourEvents;
};

} // namespace korvath
