/*
 * Runs a pounce as a chain of awaited steps: crouch, leap, drag, beating, finish. During the leap
 * a subscription to the target's attributes watches for an evasion, and the flag it sets decides
 * where the leap ends and whether the later steps run at all. The listener that the base class
 * registers is switched off at the start and on again for the beating, so that blow counting
 * covers those clips alone. A release callback undoes the changes to layer, weapons and state,
 * even when the use is cut off midway.
 */
#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"
#include "units/contracts/weapons_manager.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

struct JumpToTargetSkillModel final : ActiveSkillModel {
    float distanceToInterruptPreparation = 20.0f; ///< From this far, the crouch is cut short.
    AssetRef<korvath::DashConfig> jumpConfig;
    AssetRef<ComboModel> attackCombo;
    AnimatorTriggerInfo attacksCompleteAnimation;
    DamageObject completeAttacksDamage;
    AnimatorTriggerInfo failJumpAnimation;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// A pounce: crouch, leap on the target, drag it down to the unit's feet, beat it and finish it.
/// A target that starts to evade before the leap lands is missed. Every blow goes straight into
/// the target's own chain.
class JumpToTargetSkill final : public FightSkill<JumpToTargetSkillModel> {
public:
    using FightSkill::FightSkill;

private:
    void Prepare() override {
        // Only the beating hears the clips' hits.
        UnregisterAnimatorEvents();
        _attackIndex = 0;
        _isTargetEvade = false;
        UnitUtils::UseTransparentLayer(_body);
        _unit.Weapons().SetWeaponsVisibility(false);
        // An interruption can skip the end of a step, so the subscription is dropped, and the
        // layer and the weapons are restored, here and not in the sequence. The base class runs
        // this before it clears the target.
        _holds.OnRelease([this] {
            _attackIndex = 0;
            _isTargetEvade = false;
            _targetAttributes = {};
            UnitUtils::RestoreLayer(_unit);
            _unit.Weapons().SetWeaponsVisibility(true);
        });
    }

    Routine SkillSequence() override {
        co_await PrepareToJumpStep();
        co_await JumpToTargetStep();
        if (_isTargetEvade) {
            co_await StartTrigger(_data.failJumpAnimation);
            SkillComplete();
            co_return;
        }
        co_await KnockDownTargetStep();
        co_await AttacksStep();
        co_await JumpAwayStep();
        SkillComplete();
    }

    Routine PrepareToJumpStep() {
        const float crouch = _unit.Animator().SetTrigger(_data.jumpConfig->PrepareAnimation);
        const double end = Time::Now() + crouch;
        // With the limit at 20, a target 19.9 away lets the crouch go on, and one at 20 ends it.
        // If the target is that far at the start, the clip is triggered but not waited for.
        while (Time::Now() < end && DistanceToTarget() < _data.distanceToInterruptPreparation) {
            _unit.Movement().LookAtTarget(_unitTarget->Body().Position(), true);
            co_await NextFrame();
        }
    }

    Routine JumpToTargetStep() {
        _targetAttributes = _unitTarget->Attributes().OnAttributesChanged().Subscribe(
            [this] { TargetChangeAttribute(); });
        // The subscription tells of changes from now on, so a target that is evading already has
        // to be caught by this direct check.
        TargetChangeAttribute();
        FaceTarget();
        const float duration = _unit.Animator().SetTrigger(_data.jumpConfig->JumpAnimation);
        _jumpStartPosition = _body.Position();
        // The goal is worked out again at every step, so the leap bends after a moving target
        // until an evasion freezes it. From x = 0 towards x = 10, a share of 0.25 puts the unit at
        // 2.5; the clamp keeps a curve that overshoots from carrying it past the goal.
        co_await CoroutineExtention::StartLerp(duration, [this](float progress) {
            const float share = Clamp(_data.jumpConfig->JumpCurve.Evaluate(progress), 0.0f, 1.0f);
            _unit.Transform().SetPosition(_jumpStartPosition +
                                          (GetTargetPosition() - _jumpStartPosition) * share);
        });
        _body.MoveTo(GetTargetPosition());
        // Dropped before the sequence reads the flag, so an evasion that begins after the landing
        // no longer counts as a miss.
        _targetAttributes = {};
    }

    void TargetChangeAttribute() {
        if (_unitTarget && !_isTargetEvade && _unitTarget->Has(attr::Evading)) {
            _isTargetEvade = true;
            _evadePosition = _unitTarget->Body().Position();
            _targetAttributes = {};
        }
    }

    /// Where the evasion began, or just in front of the target as it stands now.
    Vec3 GetTargetPosition() const {
        if (_isTargetEvade) {
            return _evadePosition;
        }
        // With radii of 0.5 and 0.4 and an offset of 0.1, the gap is 1.0: a unit coming from x = 0
        // to a target at x = 10 lands at x = 9.
        const float gap =
            _unitTarget->Body().Radius() + _body.Radius() + _data.jumpConfig->JumpToTargetOffset;
        return _unitTarget->Position() -
               Normalized(_unitTarget->Position() - _unit.Position()) * gap;
    }

    Routine KnockDownTargetStep() {
        const Vec3 targetStart = _unitTarget->Position();
        _unitTarget->CombatManager().TakeHit(ConstructDamage(_data.jumpConfig->Damage));
        const float duration = _unit.Animator().SetTrigger(_data.jumpConfig->DamageAnimation);
        // The start is captured once, since the target's own position changes with each step; the
        // end is read live. The target can vanish during the clip, and the remaining steps then do
        // nothing.
        co_await CoroutineExtention::StartLerp(duration, [this, targetStart](float progress) {
            if (!_unitTarget) {
                return;
            }
            _unitTarget->Transform().SetPosition(
                Lerp(targetStart, _unit.Position(), Clamp(progress, 0.0f, 1.0f)));
            _unitTarget->Movement().LookAtTarget(_unitTarget->Position() - _body.Forward(), true);
        });
        UnitUtils::ResetSkinLookDirection(_unitTarget);
    }

    Routine AttacksStep() {
        RegisterAnimatorEvents();
        const ComboModel& combo = *_data.attackCombo;
        if (combo.UseSingleAnimation) {
            co_await StartTrigger(combo.SingleAnimation);
        } else {
            for (const DamageObject& attack : combo.attacks) {
                co_await StartTrigger(attack.attackTrigger);
            }
        }
        UnregisterAnimatorEvents();
    }

    Routine JumpAwayStep() {
        _unitTarget->CombatManager().TakeHit(ConstructDamage(_data.completeAttacksDamage));
        co_await StartTrigger(_data.attacksCompleteAnimation);
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (IsHitEvent(eventName) && _unitTarget && _attackIndex < BlowCount(*_data.attackCombo)) {
            _unitTarget->CombatManager().TakeHit(
                ConstructDamage(_data.attackCombo->attacks[_attackIndex++]));
        }
    }

    int _attackIndex = 0;
    bool _isTargetEvade = false;
    Vec3 _evadePosition;
    Vec3 _jumpStartPosition;
    Subscription _targetAttributes;
};

} // namespace

Owned<IActiveSkill> JumpToTargetSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<JumpToTargetSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(JumpToTargetSkillModel) {
    type.Field("distanceToInterruptPreparation", &Self::distanceToInterruptPreparation)
        .Field("jumpConfig", &Self::jumpConfig)
        .Field("attackCombo", &Self::attackCombo)
        .Field("attacksCompleteAnimation", &Self::attacksCompleteAnimation)
        .Field("completeAttacksDamage", &Self::completeAttacksDamage)
        .Field("failJumpAnimation", &Self::failJumpAnimation);
}

} // namespace korvath
