#pragma once

#include "skills/web/abstract_web_skill.h"

namespace korvath {

struct WebAirYankSkillModel : WebSkillModel {
    AnimatorTriggerInfo webShootTrigger;
    float webSpawnDuration = 0.0f;       ///< Nothing reads it.
    float webDespawnToFinalDelay = 0.3f; ///< The strand goes this many seconds before the end.
    AnimatorTriggerInfo yankTrigger;
    DamageObject fallDamage;
    AnimatorTriggerInfo enemyFallTrigger; ///< The fall takes as long as it plays.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// Catches an airborne enemy on a strand and slams him into the ground. However the skill ends, he
/// falls exactly once.
class WebAirYankSkill final : public AbstractWebSkill<WebAirYankSkillModel> {
public:
    WebAirYankSkill(IUnit& unit, const WebAirYankSkillModel& data,
                    IConfigProviderService& configProviderService, IWebSpawner& webSpawner)
        : AbstractWebSkill(unit, data, configProviderService), _webSpawner(webSpawner) {}

private:
    void OnUse() override;
    Routine SkillSequence() override;
    void AnimatorEventsListener(std::string_view eventName) override;
    void OnSkillComplete() override;
    void OnInterrupt() override;

    void HoldEnemyInAir();
    /// The enemy's own reactions play the fall, so it outlasts the skill.
    void StartEnemyFall();

    IWebSpawner& _webSpawner;
    bool _isHoldingEnemy = false;
};

} // namespace korvath
