#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"

#include <limits>

namespace korvath {

struct SuicideSkillModel final : ActiveSkillModel {
    DamageObject fatalDamage; ///< Its attributes, effects and reactions. The amount is replaced.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

struct SplashSkillModel final : ActiveSkillModel {
    bool isInvulnerable = false;
    DamageObject splashAttack; ///< Its clip is the move, and its box the area.
    std::string splashEffectUnderFeet;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// The unit deals itself one blow more than anything can survive, with no one to blame.
class SuicideSkill final : public AbstractActiveSkill<SuicideSkillModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

    bool IsAvailable(std::string_view) override { return true; }

private:
    Routine SkillSequence() override {
        _unit.CombatManager().TakeHit(FatalDamage());
        co_await NextFrame();
        SkillComplete();
    }

    DamageObject FatalDamage() {
        DamageObject blow = ConstructDamage(_data.fatalDamage);
        blow.data.damage = 2147483648.0f;
        blow.TemporaryData.Inflictor = {};
        blow.TemporaryData.Priority = std::numeric_limits<int>::max();
        return blow;
    }
};

/// One area attack around the unit, struck at each hit event of its clip.
class SplashSkill final : public FightSkill<SplashSkillModel> {
public:
    using FightSkill::FightSkill;

private:
    Handle<IUnit> ChooseTarget() override { return {}; }
    bool NeedsTarget() const override { return false; }

    Routine SkillSequence() override {
        if (_data.isInvulnerable) {
            _holds.Take(attr::Invulnerable);
        }
        co_await Play(_data.splashAttack.attackTrigger);
        SkillComplete();
    }

    /// The blow goes out as configured, without this skill's stamp.
    void AnimatorEventsListener(std::string_view eventName) override {
        if (IsHitEvent(eventName)) {
            _unit.Animator().ShowEffect(_data.splashEffectUnderFeet,
                                        _unit.Animator().FootPosition());
            _unit.CombatManager().TrySendDamage(_data.splashAttack);
        }
    }
};

} // namespace

Owned<IActiveSkill> SuicideSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<SuicideSkill>(*this, unit, container);
}

Owned<IActiveSkill> SplashSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<SplashSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(SuicideSkillModel) {
    type.Field("fatalDamage", &Self::fatalDamage);
}

KORVATH_DESCRIBE(SplashSkillModel) {
    type.Field("isInvulnerable", &Self::isInvulnerable)
        .Field("splashAttack", &Self::splashAttack)
        .Field("splashEffectUnderFeet", &Self::splashEffectUnderFeet);
}

} // namespace korvath
