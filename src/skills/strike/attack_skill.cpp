/*
 * Plays the blows of a combo one after another and turns their hit events into damage. OnUse()
 * prepares the damage and starts SkillSequence(), which plays one clip per turn of its loop, while
 * AnimatorEventsListener() sends the blows and moves the index on. The two work together through
 * shared fields: the index, _isDamageSent, _continueAttack and _isTargetDead. A death reported to
 * TargetUnitDead() either ends the skill after a wait or sends the loop to a finishing blow.
 */
#include "skills/strike/attack_skill.h"

#include "combat/damage/collider_attacks.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "skills/clip_checks.h"
#include "skills/strike/blows.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_brain.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

/// After its clip, a blow has this long to land.
constexpr float LateHitSeconds = 0.15f;
constexpr float CooldownAfterKill = 0.6f;

} // namespace

void AttackSkillModel::InitModel(AssetRef<ComboModel> attackCombo) {
    skillFamily = "Attack";
    usageRange = attackCombo->optimalUsageDistance;
    combo = std::move(attackCombo);
}

Owned<IActiveSkill> AttackSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return unit.Team() == UnitType::Player
               ? CreateActiveSkill<ActiveAttackSkill>(*this, unit, container)
               : CreateActiveSkill<BotActiveAttackSkill>(*this, unit, container);
}

Vec2 ActiveAttackSkill::UsageRange() const {
    return _data.combo ? _data.combo->optimalUsageDistance : _data.usageRange;
}

bool ActiveAttackSkill::IsAvailable(std::string_view family) {
    return AbstractActiveSkill::IsAvailable(family) && _data.combo;
}

bool ActiveAttackSkill::TryContinue(ButtonState btnState) {
    // A player's press holds for one step only: TryAutoContinueAttack() overwrites the flag when
    // the next blow begins.
    if (btnState == _data.useButtonTrigger && IsAttackPrepared() && !_isTargetDead) {
        _continueAttack = true;
    }
    return false;
}

void ActiveAttackSkill::OnUse() {
    TryInitTarget({});
    _longAttack = _unit.Transform().GetInChildren<ILongAttack>(Inactive::Include);
    _longAttackHits = _longAttack->DamageSending().Subscribe(
        [this](const UnitList& hit) { CheckIsDamageSent(hit); });
    RegisterAnimatorEvents();
    // An interrupted use can leave blows in the queue, and they would be dealt first in this one.
    _damageObjects.clear();
    for (int index = 0; index < AttackCount(); ++index) {
        _damageObjects.push_back(BuildDamage(index));
    }
    StartAttack();
}

Routine ActiveAttackSkill::SkillSequence() {
    do {
        _isDamageSent = false;
        TryAutoContinueAttack();
        if (_unit.Team() == UnitType::Player) {
            UnitUtils::TryTurnToClosestEnemy(_unit, _data.usageRange, false);
        }
        // The finisher has its own way out: WaitFinalAttack() completes the skill, so co_return
        // keeps the SkillComplete() below from being reached as well. Setting the index to the
        // count keeps IsAttackPrepared() false, so presses are no longer noted.
        if (_isTargetDead) {
            _currentAttackIndex = AttackCount();
            co_await StartTrigger(_finalAttack.attackTrigger);
            co_await WaitFinalAttack();
            co_return;
        }
        co_await StartTrigger(_data.combo->attacks[_currentAttackIndex].attackTrigger);
        // A hit during the clip has already moved the index on, so after the first blow it is 1,
        // not 0.
        if (_currentAttackIndex <= 1 && _data.continueFirstAttack) {
            _continueAttack = true;
        } else {
            co_await WaitForLateHit();
        }
    } while (_isTargetDead || (IsAttackPrepared() && _continueAttack));
    SkillComplete();
}

void ActiveAttackSkill::AnimatorEventsListener(std::string_view eventName) {
    if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT) {
        SendDamage();
    } else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT_START && IsAttackPrepared()) {
        _longAttack->StartCheckHit(BuildDamage(_currentAttackIndex));
    } else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT_END) {
        _longAttack->StopCheckHit();
        // A swing that touched nobody still moves the combo on.
        if (!_isDamageSent && IsAttackPrepared()) {
            ++_currentAttackIndex;
        }
    }
}

void ActiveAttackSkill::TargetUnitDead() {
    const std::vector<DamageObject>& attacks = _data.combo->attacks;
    const auto knocksDown = [](const DamageObject& attack) {
        return attack.data.Has(damage_attr::KnockDown);
    };
    // The killing blow already knocks down or is the last, so no finisher follows. StopRoutine()
    // also stops _finalizeAttackRoutine and therefore has to come before Start().
    if (IsAttackPrepared() &&
        (knocksDown(attacks[_currentAttackIndex]) || _currentAttackIndex == AttackCount() - 1)) {
        StopRoutine();
        _finalizeAttackRoutine.Start(WaitFinalAttack());
        return;
    }
    _isTargetDead = true;
    // Looks for the next blow that knocks down, starting behind the current one: if index 1 of
    // five kills and index 3 has KnockDown, index 2 is skipped. Without such a blow the last one
    // serves.
    const auto finisher =
        std::find_if(attacks.begin() + (IsAttackPrepared() ? _currentAttackIndex + 1 : 0),
                     attacks.end(), knocksDown);
    _finalAttack = ConstructDamage(WithAttribute(
        finisher != attacks.end() ? *finisher : attacks.back(), damage_attr::ComboFinished));
}

void ActiveAttackSkill::FinalizeSkill() {
    _longAttackHits.Reset();
    _currentAttackIndex = 0;
    _continueAttack = false;
    _isTargetDead = false;
    // The handle is empty if OnUse() has not run yet. Otherwise an interrupted swing must not go
    // on checking for hits.
    if (_longAttack) {
        _longAttack->StopCheckHit();
    }
}

void ActiveAttackSkill::StopRoutine() {
    AbstractActiveSkill::StopRoutine();
    _finalizeAttackRoutine.Stop();
}

void ActiveAttackSkill::StartAttack() {
    if (IsAttackPrepared()) {
        StartSkillSequence();
    } else {
        Log::Error("error while use attack index:{0} attacks count:{1}", _currentAttackIndex,
                   AttackCount());
        Interrupt();
    }
}

// Zero without a combo, which makes IsAttackPrepared() false and keeps the code behind that test
// from touching the combo.
int ActiveAttackSkill::AttackCount() const {
    return _data.combo ? static_cast<int>(_data.combo->attacks.size()) : 0;
}

DamageObject ActiveAttackSkill::BuildDamage(int index) {
    return ConstructDamage(ComboBlow(*_data.combo, index));
}

void ActiveAttackSkill::SendDamage() {
    if (!_isTargetDead && (!IsAttackPrepared() || _damageObjects.empty())) {
        return;
    }
    // A copy, since pop_front() destroys the queued blow before it is sent.
    const DamageObject damage = _isTargetDead ? _finalAttack : _damageObjects.front();
    if (!_isTargetDead) {
        _damageObjects.pop_front();
    }
    const UnitList hit = _unit.CombatManager().TrySendDamage(damage);
    // A counter-attack may have ended this use in the middle of the blow.
    if (IsUsed()) {
        CheckIsDamageSent(hit);
    }
}

void ActiveAttackSkill::CheckIsDamageSent(const UnitList& hitUnits) {
    // Hits of the finisher do not move the index. For other blows CheckIsTargetDead() may leave
    // _isTargetDead set, and the highest int then keeps IsAttackPrepared() false until the
    // sequence takes over. Adding 1 to that value would overflow, which this test prevents.
    if (!_isTargetDead) {
        CheckIsTargetDead(hitUnits);
        _currentAttackIndex =
            _isTargetDead ? std::numeric_limits<int>::max() : _currentAttackIndex + 1;
    }
    _isDamageSent = true;
}

Routine ActiveAttackSkill::WaitForLateHit() {
    // The index has not moved on until a hit is sent, so leaving too early would play the same
    // blow again. With frames of 0.1 s it waits for two: 0 and 0.1 are within the limit, 0.2 is
    // not.
    for (float waited = 0.0f; !_isDamageSent && waited <= LateHitSeconds; waited += Time::Delta()) {
        co_await NextFrame();
    }
}

Routine ActiveAttackSkill::WaitFinalAttack() {
    co_await Seconds(_data.finalAttackDuration);
    SkillComplete();
    SetCooldown(CooldownAfterKill);
}

void BotActiveAttackSkill::StartAttack() {
    if (!IsAttackPrepared()) {
        const Handle<IUnit> opponent = Opponent();
        Log::Info("Can't start attack in state, index of attack {0} combo {1} playerOnGround {2} "
                  "canAttackInAir {3}",
                  _currentAttackIndex, _data.combo.Id(), opponent && opponent->State().IsOnGround(),
                  CanAttackInAir());
        Interrupt();
        return;
    }
    if (const Handle<IUnit> opponent = Opponent()) {
        _unit.Movement().LookAtTarget(opponent->Position(), false);
    }
    StartSkillSequence();
}

Handle<IUnit> BotActiveAttackSkill::Opponent() const {
    const Handle<IUnitBrain> brain = _unit.Transform().Get<IUnitBrain>();
    // The brain's target comes first; a unit without a brain, or whose brain has no target, falls
    // back on the search.
    return brain && brain->UnitTarget() ? brain->UnitTarget() : FirstFoundTarget();
}

bool BotActiveAttackSkill::CanAttackInAir() const {
    const Handle<IUnit> opponent = Opponent();
    // Without an opponent the answer is false, so IsAvailable() refuses the skill as well.
    return opponent && opponent->State().IsOnGround();
}

// A model without a combo passes, as the loop then runs over an empty vector; IsAvailable() is
// what rejects it.
KORVATH_DESCRIBE(AttackSkillModel) {
    type.Field("disableOutOfRangeAttack", &Self::disableOutOfRangeAttack)
        .Field("continueFirstAttack", &Self::continueFirstAttack)
        .Field("finalAttackDuration", &Self::finalAttackDuration)
        .Field("combo", &Self::combo)
        .Validate([](Self& model) {
            // Without either event the combo would play the same blow for ever.
            for (const DamageObject& attack :
                 model.combo ? model.combo->attacks : std::vector<DamageObject>()) {
                RequireClipEvent(attack.attackTrigger, {AnimatorEventsConfig::CHECK_FOR_HIT,
                                                        AnimatorEventsConfig::CHECK_FOR_HIT_END});
            }
        });
}

} // namespace korvath
