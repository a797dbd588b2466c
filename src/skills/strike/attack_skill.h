#pragma once

#include "skills/abstract_active_skill.h"
#include "skills/skill_catalogue.h"

#include <deque>

namespace korvath {

class ILongAttack;

struct AttackSkillModel : ActiveSkillModel {
    bool disableOutOfRangeAttack = false;
    bool continueFirstAttack = false; ///< The first blow runs on into the second without a press.
    float finalAttackDuration = 0.0f; ///< Seconds for which the skill lasts after a killing blow.
    AssetRef<ComboModel> combo;

    /// Makes this the "Attack" skill for that combo.
    void InitModel(AssetRef<ComboModel> attackCombo);
    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// The basic fight: plays a combo's blows in turn for as long as the player keeps pressing. A kill
/// in the middle jumps to the finisher.
class ActiveAttackSkill : public AbstractActiveSkill<AttackSkillModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

    Vec2 UsageRange() const override;
    bool IsAvailable(std::string_view family) override;
    /// Notes the press but answers false, so that the same press may also queue another skill.
    bool TryContinue(ButtonState btnState) override;

protected:
    void OnUse() override;
    Routine SkillSequence() override;
    void AnimatorEventsListener(std::string_view eventName) override;
    void TargetUnitDead() override;
    void FinalizeSkill() override;
    void StopRoutine() override;

    virtual void StartAttack();
    virtual void TryAutoContinueAttack() { _continueAttack = _isTargetDead; }
    bool IsAttackPrepared() const { return _currentAttackIndex < AttackCount(); }
    int AttackCount() const;

    int _currentAttackIndex = 0;
    bool _continueAttack = false;

private:
    DamageObject BuildDamage(int index);
    void SendDamage();
    void CheckIsDamageSent(const UnitList& hitUnits);
    Routine WaitForLateHit();
    Routine WaitFinalAttack();

    CoroutineContainer _finalizeAttackRoutine;
    /// One for each hit event of this use, whichever blow is playing.
    std::deque<DamageObject> _damageObjects;
    DamageObject _finalAttack;
    bool _isTargetDead = false;
    bool _isDamageSent = false;
    Handle<ILongAttack> _longAttack;
    Subscription _longAttackHits;
};

/// An enemy plays its whole combo, and only against a target on the ground.
class BotActiveAttackSkill final : public ActiveAttackSkill {
public:
    using ActiveAttackSkill::ActiveAttackSkill;
    bool IsAvailable(std::string_view family) override {
        return ActiveAttackSkill::IsAvailable(family) && CanAttackInAir();
    }

private:
    void StartAttack() override;
    void TryAutoContinueAttack() override { _continueAttack = true; }
    Handle<IUnit> Opponent() const;
    bool CanAttackInAir() const;
};

} // namespace korvath
