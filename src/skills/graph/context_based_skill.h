#pragma once

#include "skills/abstract_active_skill.h"
#include "skills/graph/skill_context.h"

namespace korvath {

class IGameFeaturesConfiguration;

struct ContextBasedSkillModel final : ActiveSkillModel {
    AssetRef<SkillContext> context;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// An active skill whose behaviour is a graph. It tells the graph of its unit, its targets, its
/// button and the stick through variables.
///
/// Unlike other skills it goes on running when interrupted, until its interrupt branch has ended.
class ContextBasedSkill final : public AbstractActiveSkill<ContextBasedSkillModel> {
public:
    ContextBasedSkill(IUnit& unit, const ContextBasedSkillModel& model,
                      IGameFeaturesConfiguration& featuresConfiguration,
                      IConfigProviderService& configProviderService);
    ~ContextBasedSkill() override;

    void Interrupt() override;
    bool TryContinue(ButtonState btnState) override;

    SkillContext& Context() const { return *_context; }

private:
    void OnBeforeUse() override { FinishInterruptAtOnce(); }
    void OnUse() override;
    void OnSkillComplete() override;
    void OnInterrupt() override;
    Routine SkillSequence() override;
    void AnimatorEventsListener(std::string_view eventName) override;

    void SetVariable(std::string_view key, const Value& value);
    void InitSharedVariables();
    void ListenInput(Vec2 direction);
    Routine InterruptSequence();
    /// For when the skill is dropped, or used again after a Reset, before the branch has ended.
    void FinishInterruptAtOnce();

    std::unique_ptr<SkillContext> _context;
    CoroutineContainer _coroutineInterrupt;
    bool _isInterrupting = false;
    Vec2 joystick;
    Subscriptions _subscriptions;
};

} // namespace korvath
