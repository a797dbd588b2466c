#pragma once

#include "combat/damage/collider_attacks.h"
#include "engine/core/time.h"
#include "skills/abstract_active_skill.h"
#include "skills/search/unit_searcher.h"
#include "skills/skill_catalogue.h"
#include "skills/states/motion_states.h"
#include "skills/strike/blows.h"
#include "skills/strike/skill_holds.h"
#include "units/body/unit_body.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_utils.h"

namespace korvath {

/// An active skill that goes for one unit, with the steps that most such skills are made of.
///
/// By default a use takes the best target found, listens to the clips and starts the sequence, or
/// fails at once when there is nobody. However it ends, everything in `_holds` is given back.
template <class Model>
class FightSkill : public AbstractActiveSkill<Model> {
public:
    using AbstractActiveSkill<Model>::AbstractActiveSkill;

protected:
    void OnUse() override {
        _unitTarget = ChooseTarget();
        if (!_unitTarget && NeedsTarget()) {
            this->Interrupt();
            return;
        }
        this->TryInitTarget(_unitTarget);
        this->RegisterAnimatorEvents();
        Prepare();
        this->StartSkillSequence();
    }

    void FinalizeSkill() override {
        _holds.ReleaseAll();
        _unitTarget = {};
        if (!KeepsTargetBetweenUses()) {
            _keptTarget = {};
        }
    }

    /// Whether the target that an availability test named outlasts the use that followed it.
    virtual bool KeepsTargetBetweenUses() const { return false; }

    virtual Handle<IUnit> ChooseTarget() { return this->FirstFoundTarget(); }
    virtual bool NeedsTarget() const { return true; }
    /// Sets up this use, once it is certain to start.
    virtual void Prepare() {}

    void FaceTarget() { this->_stateMachine.template Enter<TurnToTarget>(TargetObject()); }

    Routine Play(const AnimatorTriggerInfo& clip) {
        return this->_stateMachine.template Enter<PlayAnimation>(clip).Play();
    }

    /// The combo's one clip, or the clip of each blow in turn.
    Routine PlayCombo(AssetRef<ComboModel> combo) {
        if (combo->UseSingleAnimation) {
            co_await Play(combo->SingleAnimation);
            co_return;
        }
        for (const DamageObject& blow : combo->attacks) {
            co_await Play(blow.attackTrigger);
        }
    }

    /// The dash deals its own blow, so the skill hears no clip events meanwhile.
    Routine DashToTarget(AssetRef<DashConfig> dash) {
        this->UnregisterAnimatorEvents();
        co_await this->_stateMachine
            .template Enter<DashState>(*dash, this->ConstructDamage(dash->Damage), _unitTarget)
            .Play();
        this->_stateMachine.Exit();
        this->RegisterAnimatorEvents();
    }

    /// A leap to where the unit will touch the target, as that stands now.
    Routine JumpAtTarget(const JumpData& jump) {
        return this->_stateMachine
            .template Enter<CurveJumpState>(jump,
                                            BesideTarget(ContactOffset(this->_unit, *_unitTarget)))
            .Play();
    }

    /// A slide that follows the target, to that offset from it.
    Routine SlideToTarget(Vec3 offset, float duration) {
        return this->_stateMachine
            .template Enter<SlideToPositionState>(BesideTarget(offset), duration)
            .Play();
    }

    /// Hits the target alone, wherever it is, if it still exists.
    void HitTarget(const DamageObject& blow) {
        if (_unitTarget) {
            this->_unit.CombatManager().SendDamage(this->ConstructDamage(blow), {_unitTarget});
        }
    }

    /// Hits whoever is in the blow's box.
    UnitList HitArea(const DamageObject& blow) {
        return this->_unit.CombatManager().TrySendDamage(this->ConstructDamage(blow));
    }

    /// For a skill whose availability test names its target: the one chosen before, as long as
    /// the latest search still finds it, else the best of that search.
    Handle<IUnit> KeptOrNewTarget() {
        const UnitList& found = this->FoundTargets();
        if (!_keptTarget || std::ranges::find(found, _keptTarget) == found.end()) {
            _keptTarget = this->FirstFoundTarget();
        }
        return _keptTarget;
    }

    /// The best that a search made now finds, whatever the availability test kept.
    Handle<IUnit> FirstOfFreshSearch() {
        const UnitList units = this->Searcher().GetUnits();
        return units.empty() ? Handle<IUnit>() : units.front();
    }

    /// The unit's hit box for blows that last, if it has one.
    Handle<ILongAttack> LongAttack() const {
        return this->_unit.Transform().template GetInChildren<ILongAttack>(Inactive::Include);
    }

    float DistanceToTarget() const {
        return UnitUtils::DistanceBetweenCenters(this->Owner(), _unitTarget);
    }
    /// Between the two bodies.
    float GapToTarget() const {
        return UnitUtils::DistanceBetweenColliders(this->Owner(), _unitTarget);
    }

    Handle<IUnit> _unitTarget;
    SkillHolds _holds{this->_unit};

private:
    Handle<IUnit> _keptTarget;

    Handle<SceneObject> TargetObject() const {
        return _unitTarget ? &_unitTarget->Transform() : nullptr;
    }

    TargetPositionProvider BesideTarget(Vec3 offset) const {
        TargetPositionProvider place(_unitTarget->Transform());
        place.SetOffset(offset);
        return place;
    }
};

/// For a skill that goes on only if its button is pressed again, and not too early.
class PressWindow {
public:
    bool WasPressed() const { return _wasPressed; }
    /// Forgets the last press. The next counts from `seconds` of game time on.
    void OpenAfter(float seconds) {
        _wasPressed = false;
        _opensAt = Time::Now() + seconds;
    }
    /// True when the press counts.
    bool Press() {
        const bool isOpen = Time::Now() >= _opensAt;
        _wasPressed = _wasPressed || isOpen;
        return isOpen;
    }

private:
    bool _wasPressed = false;
    double _opensAt = 0.0;
};

} // namespace korvath
