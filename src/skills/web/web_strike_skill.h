#pragma once

#include "skills/states/motion_states.h"
#include "skills/web/abstract_web_skill.h"

namespace korvath {

class IAppAnalyticsSdk;

struct WebStrikeSkillModel : WebSkillModel {
    JumpData jump;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// The hero hauls on the strand, leaps in an arc that follows the enemy, and strikes on arrival.
/// The enemy stands stunned until then.
class WebStrikeSkill final : public AbstractWebSkill<WebStrikeSkillModel> {
public:
    WebStrikeSkill(IUnit& unit, const WebStrikeSkillModel& data,
                   IConfigProviderService& configProviderService, IAppAnalyticsSdk* analytics)
        : AbstractWebSkill(unit, data, configProviderService), _analytics(analytics) {}

private:
    void OnUse() override;
    Routine SkillSequence() override;
    void AnimatorEventsListener(std::string_view eventName) override;
    void OnSkillComplete() override { AttackEnded(); }
    void OnInterrupt() override { AttackEnded(); }
    void AttackEnded() override;

    Routine Leap(float duration);
    Vec3 LandingPoint() const;
    /// Gives back the enemy's `Stunned` and the hero's `InAir`, if this use holds them.
    void EndApproach();

    IAppAnalyticsSdk* _analytics; ///< May be null.
    Handle<IUnit> _stunnedEnemy;
    bool _isLeaping = false;
};

} // namespace korvath
