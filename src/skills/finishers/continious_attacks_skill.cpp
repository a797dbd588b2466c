#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"

namespace korvath {

struct ContiniousAttacksSkillModel final : ActiveSkillModel {
    AssetRef<ComboModel> combo;
    float DashMinimalDistance = 0.0f; ///< Between the bodies.
    AssetRef<DashConfig> Dash;        ///< Without one, the unit always slides.
    float slideOffset = 0.0f;         ///< From the target's surface to the unit's centre.
    float slideDuration = 0.0f;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// A finisher that closes in and gives one target every blow of a combo.
class ContiniousAttacksSkill final : public FightSkill<ContiniousAttacksSkillModel> {
public:
    using FightSkill::FightSkill;

private:
    void Prepare() override {
        _sendDamageQuantity = 0;
        _holds.UseLayer(UnitUtils::SkillLayer());
        _holds.SuspendGravity();
    }

    Routine SkillSequence() override {
        _unitTarget->CombatManager().ReactionManager().InterruptAll();
        _unitTarget->Animator().ResetAllTriggers();
        _unit.Animator().ResetAllTriggers();
        co_await EndOfFrame();

        FaceTarget();
        if (_data.Dash && GapToTarget() > _data.DashMinimalDistance) {
            co_await DashToTarget(_data.Dash);
        } else {
            const float gap = _data.slideOffset + _unitTarget->Body().Radius();
            co_await SlideToTarget(UnitUtils::DirectionTo(*_unitTarget, _unit, gap),
                                   _data.slideDuration);
        }
        co_await PlayCombo(_data.combo);
        if (_data.combo->UseSingleAnimation) {
            // A hit on the clip's very last frame comes after the wait for its length.
            co_await NextFrame();
        }
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (IsHitEvent(eventName) && _sendDamageQuantity < BlowCount(*_data.combo)) {
            HitTarget(ComboBlow(*_data.combo, _sendDamageQuantity++));
        }
    }

    int _sendDamageQuantity = 0;
};

} // namespace

Owned<IActiveSkill> ContiniousAttacksSkillModel::CreateSkill(IUnit& unit,
                                                             Container& container) const {
    return CreateActiveSkill<ContiniousAttacksSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(ContiniousAttacksSkillModel) {
    type.Field("combo", &Self::combo)
        .Field("DashMinimalDistance", &Self::DashMinimalDistance)
        .Field("Dash", &Self::Dash)
        .Field("slideOffset", &Self::slideOffset)
        .Field("slideDuration", &Self::slideDuration)
        .Validate([](Self& model) { RequireHitForEveryBlow(*model.combo); });
}

} // namespace korvath
