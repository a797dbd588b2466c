#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"

namespace korvath {

struct JumpAndHitSkillModel final : ActiveSkillModel {
    JumpData jump;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// Leaps along an arc to where the target stood at take-off, and strikes it on landing. Every hit
/// event of the use hits the target alone.
class JumpAndHitSkill final : public FightSkill<JumpAndHitSkillModel> {
public:
    using FightSkill::FightSkill;

    bool IsAvailable(std::string_view family) override {
        return FightSkill::IsAvailable(family) && KeptOrNewTarget();
    }

private:
    Handle<IUnit> ChooseTarget() override { return KeptOrNewTarget(); }

    Routine SkillSequence() override {
        FaceTarget();
        co_await Play(_data.jump.jumpPrepareTrigger);
        co_await JumpAtTarget(_data.jump);
        co_await Play(_data.jump.jumpDamageTrigger);
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (IsHitEvent(eventName)) {
            HitTarget(_data.jump.strikeDamage);
        }
    }
};

} // namespace

Owned<IActiveSkill> JumpAndHitSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<JumpAndHitSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(JumpAndHitSkillModel) {
    type.Field("jump", &Self::jump);
}

} // namespace korvath
