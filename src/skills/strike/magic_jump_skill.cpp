/*
 * Carries the unit through a high jump in three awaited steps: a take-off clip, a timed flight and
 * a landing clip. The flight itself is handed to a mover component, while the sequence keeps time
 * beside it with the same duration and turns the unit to its target. What changes on the unit
 * meanwhile (gravity, layer, attributes) goes through the shared holds, which the base class
 * releases at the end of the use. Damage comes separately, from hit events in the clips.
 */
#include "engine/core/color.h"
#include "engine/reflection/describe.h"
#include "movement/movers/magic_jump_controller.h"
#include "movement/movers/throw_controller.h"
#include "skills/search/unit_searcher.h"
#include "skills/strike/fight_skill.h"
#include "units/contracts/unit_presentation.h"

namespace korvath {

struct MagicJumpSkillModel final : ActiveSkillModel {
    float maxHeight = 0.0f; ///< Metres in the world; for a hop on the spot, above the unit.
    Curve heightCurve;      ///< Of the hop on the spot only.
    AnimatorTriggerInfo jumpBeginAnimation;
    AnimatorTriggerInfo flyAnimation; ///< Its length, times the multiplier, is the flight's.
    float flyAnimationDurationMultiplier = 1.0f;
    // Shares of the flight: rising, hanging, coming down.
    float jumpAnimationFactor = 0.0f;
    float inAirAnimationFactor = 0.0f;
    float landAnimationFactor = 0.0f;
    float showAimDelay = 0.0f; ///< The share of the flight after which the marker shows.
    AnimatorTriggerInfo landAnimation;
    DamageObject landAttack;
    Vec3 aimScale{1.0f};
    Color aimColor;
    std::string landEffect = "DustEffectLand";

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// Rises high over the fight, hangs while a marker follows where the target will be, and drops
/// on it. Safe from harm from the take-off to the landing.
class MagicJumpSkill final : public FightSkill<MagicJumpSkillModel> {
public:
    // GetOrAdd reuses a controller that is already on the unit, so several skills can share one.
    MagicJumpSkill(IUnit& unit, const MagicJumpSkillModel& data,
                   IConfigProviderService& configProviderService)
        : FightSkill(unit, data, configProviderService),
          _throwController(unit.Transform().GetOrAdd<ThrowController>()),
          _magicJump(unit.Transform().GetOrAdd<MagicJumpController>()) {}

private:
    Handle<IUnit> ChooseTarget() override { return FirstOfFreshSearch(); }
    // Lets a use with nobody around start and complete normally: the sequence tests the target
    // itself, after Prepare has already run.
    bool NeedsTarget() const override { return false; }

    void Prepare() override {
        SpendAttackPower();
        _holds.OnRelease([this] { ShowShadow(true); });
    }

    Routine SkillSequence() override {
        if (!_unitTarget) {
            SkillComplete();
            co_return;
        }
        co_await BeginJump();
        co_await FlyProcess();
        co_await EndJump();
        SkillComplete();
    }

    Routine BeginJump() {
        // Gravity and Invulnerable are not given back by the steps; they last until the base class
        // releases the holds, which covers the landing clip too.
        _holds.SuspendGravity();
        _holds.Take(attr::PreparingToJump);
        _holds.Take(attr::Invulnerable);
        _unit.Movement().LookAtTarget(_unitTarget->Position(), true);
        co_await Play(_data.jumpBeginAnimation);
        _holds.GiveBack(attr::PreparingToJump);
        _holds.UseLayer(UnitUtils::SkillLayer());
    }

    Routine FlyProcess() {
        _holds.Take(attr::InAir);
        _holds.Take(attr::FlyingUp);
        ShowShadow(false);
        // A clip of 2 seconds with a multiplier of 1.5 gives a flight of 3. The mover and the
        // waiting loop both get this number, which keeps the sequence in step with the movement.
        const float flight =
            _unit.Animator().GetDuration(_data.flyAnimation) * _data.flyAnimationDurationMultiplier;
        // The target was there at take-off but can vanish during that clip; the unit then hops on
        // the spot, along the height curve.
        if (_unitTarget) {
            _magicJump->Jump(&_unitTarget->Body(), Settings(), flight);
        } else {
            _throwController->Throw(_data.heightCurve, flight, _data.maxHeight, _unit.Position(),
                                    false, {});
        }
        _unit.Animator().SetTrigger(_data.flyAnimation);
        // The loop waits out the whole flight even if the target is lost on the way; only the
        // turning stops.
        for (const double end = Time::Now() + flight; Time::Now() < end; co_await NextFrame()) {
            if (_unitTarget) {
                _unit.Movement().LookAtTarget(_unitTarget->Position(), true);
            }
        }
        // Done before the landing clip, so a blow from that clip is dealt with the layer restored
        // and the air attributes gone.
        _holds.RestoreLayer();
        _holds.GiveBack(attr::InAir);
        _holds.GiveBack(attr::FlyingUp);
    }

    Routine EndJump() {
        _unit.Animator().ShowEffect(_data.landEffect, _unit.Animator().FootPosition());
        _unit.Animator().ShowDustEffectLand();
        // Shown as the unit touches down; the release callback covers a use that is interrupted in
        // the air.
        ShowShadow(true);
        co_await Play(_data.landAnimation);
    }

    MagicJumpSettings Settings() const {
        return {.maxHeight = _data.maxHeight,
                .jumpAnimationFactor = _data.jumpAnimationFactor,
                .inAirAnimationFactor = _data.inAirAnimationFactor,
                .landAnimationFactor = _data.landAnimationFactor,
                .showAimDelay = _data.showAimDelay,
                .aimScale = _data.aimScale,
                .aimColor = _data.aimColor};
    }

    /// However the jump ends, the shadow shows again.
    void ShowShadow(bool visible) {
        if (const Handle<IBlobShadow> shadow = _unit.Shadow()) {
            shadow->ChangeVisibility(visible);
        }
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        // Not tied to a step: a hit event from whichever clip is playing deals the landing blow.
        if (IsHitEvent(eventName)) {
            HitArea(_data.landAttack);
        }
    }

    Handle<ThrowController> _throwController;
    Handle<MagicJumpController> _magicJump;
};

} // namespace

Owned<IActiveSkill> MagicJumpSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<MagicJumpSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(MagicJumpSkillModel) {
    type.Field("maxHeight", &Self::maxHeight)
        .Field("heightCurve", &Self::heightCurve)
        .Field("jumpBeginAnimation", &Self::jumpBeginAnimation)
        .Field("flyAnimation", &Self::flyAnimation)
        .Field("flyAnimationDurationMultiplier", &Self::flyAnimationDurationMultiplier)
        .Field("jumpAnimationFactor", &Self::jumpAnimationFactor)
        .Field("inAirAnimationFactor", &Self::inAirAnimationFactor)
        .Field("landAnimationFactor", &Self::landAnimationFactor)
        .Field("showAimDelay", &Self::showAimDelay)
        .Field("landAnimation", &Self::landAnimation)
        .Field("landAttack", &Self::landAttack)
        .Field("aimScale", &Self::aimScale)
        .Field("aimColor", &Self::aimColor)
        .Field("landEffect", &Self::landEffect);
}

} // namespace korvath
