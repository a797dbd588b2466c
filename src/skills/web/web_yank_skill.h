#pragma once

#include "engine/tween/tween.h"
#include "skills/web/abstract_web_skill.h"

namespace korvath {

struct WebYankSkillModel : WebSkillModel {
    AnimatorTriggerInfo yankBeginTrigger;
    AnimatorTriggerInfo yankTrigger;     ///< The enemy flies for as long as it plays.
    Curve yankCurve;                     ///< The pace of the flight along the world's x axis only.
    float yankAnimationTimeScale = 0.9f; ///< The share of the pull after which the hero is free.
    DamageObject yankStun;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// Jerks the enemy to just in front of the hero, where he arrives stunned. The skill succeeds a
/// little before he does, so that the next blow can already be on its way.
class WebYankSkill final : public AbstractWebSkill<WebYankSkillModel> {
public:
    using AbstractWebSkill::AbstractWebSkill;

private:
    void OnUse() override;
    Routine SkillSequence() override;
    void OnInterrupt() override;

    void EnemyStun();
    Vec3 GetEnemyDestinationPoint() const;
    void MoveEnemyToDestination(float duration, Vec3 destination);
    /// Ends the use and leaves the enemy to finish his flight.
    void ReportSuccess();

    TweenSequence _moveEnemySequence;
};

} // namespace korvath
