#include "engine/reflection/describe.h"
#include "engine/tween/tween.h"
#include "skills/search/unit_searcher.h"
#include "skills/strike/fight_skill.h"

namespace korvath {

struct RageRunSkillModel final : ActiveSkillModel {
    DamageObject longAttack;
    float runAfterHitDuration = 1.0f; ///< Seconds that the run goes on once the charge is over.
    AnimatorTriggerInfo beginAnimation;
    AnimatorTriggerInfo runAnimation; ///< A loop that carries the unit forward.
    AnimatorTriggerInfo turnAnimation;
    float AxisZSpeed = 0.0f; ///< Metres a second, toward the target's z.
    DamageObject hitWall;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// The unit runs at its target with its hit box on, hitting whatever it runs into. The charge
/// ends when it no longer faces the target or runs into a wall of the stage; then the unit runs
/// on a little and turns back.
class RageRunSkill final : public FightSkill<RageRunSkillModel> {
public:
    using FightSkill::FightSkill;

private:
    Handle<IUnit> ChooseTarget() override { return FirstOfFreshSearch(); }
    bool NeedsTarget() const override { return false; }

    void Prepare() override {
        // The blows begin with the run itself: a hit in the wind-up counts for nothing.
        UnregisterAnimatorEvents();
        _isWallHit = false;
        _longAttack = LongAttack();
        _holds.OnRelease([this] {
            _contacts.Clear();
            _positionHold.Kill();
            _isWallHit = false;
            StopCharge();
        });
    }

    Routine SkillSequence() override {
        if (!_unitTarget) {
            SkillComplete();
            co_return;
        }
        _unit.Movement().LookAtTarget(_unitTarget->Position(), true);
        co_await Seconds(0.1f);
        co_await Play(_data.beginAnimation);
        ListenForHitsAndWalls();
        if (_longAttack) {
            _longAttack->StartCheckHit(ChargeBlow());
        }
        _unit.Animator().SetTrigger(_data.runAnimation);
        co_await Run();
        co_await Play(_data.turnAnimation);
        SkillComplete();
    }

    DamageObject ChargeBlow() {
        return WithAttribute(ConstructDamage(_data.longAttack), damage_attr::ComboFinished);
    }

    bool IsCharging() const {
        return _unitTarget && !_isWallHit &&
               UnitUtils::IsFacingToTarget(_unit, _unitTarget->Transform());
    }

    Routine Run() {
        while (IsCharging()) {
            const float gap = _unitTarget->Position().z - _unit.Position().z;
            const float step = _data.AxisZSpeed * Time::Delta();
            _unit.Body().Move(Vec3(0.0f, 0.0f, std::clamp(gap, -step, step)));
            co_await NextFrame();
        }
        StopCharge();
        co_await Seconds(_data.runAfterHitDuration);
    }

    void ListenForHitsAndWalls() {
        RegisterAnimatorEvents();
        const auto onContact = [this](SceneObject& object) { OnContact(object); };
        _contacts += _body.TriggerInvoked().Subscribe(onContact);
        _contacts += _body.CollisionEnterInvoked().Subscribe(onContact);
    }

    /// A wall of the stage ahead pins the unit where it is, across the run.
    void OnContact(SceneObject& object) {
        if (_isWallHit || object.GetLayer() != UnitUtils::StageLayer() ||
            !UnitUtils::IsFacingToTarget(_unit, object)) {
            return;
        }
        _isWallHit = true;
        _positionHold = Tween::MoveTo(_unit.Transform(), TweenAxis::X, _unit.Position().x, 4.0f);
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (IsHitEvent(eventName)) {
            HitArea(WithAttribute(_data.longAttack, damage_attr::ComboFinished));
        } else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT_END) {
            StopCharge();
        }
    }

    void StopCharge() {
        if (_longAttack) {
            _longAttack->StopCheckHit();
        }
    }

    bool _isWallHit = false;
    Tween _positionHold;
    Handle<ILongAttack> _longAttack;
    Subscriptions _contacts;
};

} // namespace

Owned<IActiveSkill> RageRunSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<RageRunSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(RageRunSkillModel) {
    type.Field("longAttack", &Self::longAttack)
        .Field("runAfterHitDuration", &Self::runAfterHitDuration)
        .Field("beginAnimation", &Self::beginAnimation)
        .Field("runAnimation", &Self::runAnimation)
        .Field("turnAnimation", &Self::turnAnimation)
        .Field("AxisZSpeed", &Self::AxisZSpeed)
        .Field("hitWall", &Self::hitWall);
}

} // namespace korvath
