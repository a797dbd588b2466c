/*
 * Carries a unit through a knock-down as a chain of reactions: thrown up, falling, lying on the
 * ground, standing up. Each link hands the data for the next to ContinueWith when it completes, so
 * an interrupted link doesn't start its successor. HitAndStandUpReaction joins the chain at its
 * end after a flinch. The links share the unit's attributes and layer, and the last hit supplies
 * the animation index. Death is carried out in the stand-up, which checks for it both before and
 * after its clip.
 */
#include "combat/reactions/knockdown_reactions.h"

#include "combat/reactions/landing_watch.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "units/body/gravity.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/health/death_handler.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

/// The launch velocity is forced for this long, and for longer while the unit is still on the
/// ground.
constexpr float ApplyForceDuration = 0.1f;
/// Under a low ceiling the unit never leaves the ground.
constexpr float LongestLaunch = 1.0f;
constexpr float GroundHitShake = 0.3f;
constexpr std::string_view KnockdownEndKey = "KnockDown_End";
constexpr std::string_view StandUpKey = "StandUp";

int KnockDownIndexOf(const IUnit& unit) {
    return unit.Stats().LastHit.damage.effects.knockDownAnimationIndex;
}

// A dying unit keeps the layer it was given for the fall.
void RestoreLayerUnlessDying(IUnit& unit) {
    if (!unit.Has(attr::Dying)) {
        UnitUtils::RestoreLayer(unit);
    }
}

} // namespace

void KnockdownReaction::Start() {
    // Without a hit there is no animation index to play, so the chain ends here.
    if (!_unit.Stats().LastHit.happened) {
        Interrupt();
        return;
    }
    if (_unit.Has(attr::Dying)) {
        UnitUtils::UseTransparentLayer(_unit.Body());
    } else {
        UnitUtils::UseSkillLayer(_unit.Body());
    }
    _unit.Movement().StopMove();
    Attributes().TryApply(attr::TakingDamage);
    _routine.Start(FlyUp(KnockDownIndexOf(_unit)));
}

void KnockdownReaction::OnComplete() {
    ContinueWith(std::make_shared<FallDownReactionData>());
    OnInterrupt();
}

void KnockdownReaction::OnInterrupt() {
    RestoreLayerUnlessDying(_unit);
    // TryRemove, because an interruption can come before either attribute is applied, as it does
    // when Start finds no hit.
    Attributes().TryRemove(attr::FlyingUp);
    Attributes().TryRemove(attr::TakingDamage);
}

Routine KnockdownReaction::FlyUp(int animationIndex) {
    IUnitBody& body = _unit.Body();
    body.SetGravity(true);
    _unit.Animator().SetTrigger("KnockDown_Up", animationIndex);
    co_await NextPhysicsStep();

    // The limit is chosen again each frame. A unit that lifts off at 0.04 s is pushed until 0.1 s,
    // one that lifts off at 0.3 s is released at the next check, and one that never does is
    // released after 1 s.
    for (float elapsed = 0.0f;
         elapsed < (_unit.State().IsOnGround() ? LongestLaunch : ApplyForceDuration);) {
        elapsed += Time::Delta();
        body.SetVelocity(LaunchVelocity());
        body.ApplyVelocity(Time::Delta());
        co_await NextFrame();
    }

    Attributes().Apply(attr::FlyingUp);
    _sideRoutine.Start(ApplyGravityUntil(_unit, [this] { return IsRunning(); }));
    // Waits for the top of the flight, where the upward speed turns negative. The gravity test
    // ends the wait if gravity is switched off, since nothing would then bring that turn about.
    while (body.Velocity().y >= 0.0f && body.Gravity()) {
        body.ApplyVelocity(Time::Delta());
        co_await NextFrame();
    }
    Attributes().Remove(attr::FlyingUp);
    Complete();
}

Vec3 KnockdownReaction::LaunchVelocity() const {
    const float up = _unit.Stats().GetStaticStat(StaticStatsUtility::KNOCK_DOWN_UP_FORCE);
    const float back = _unit.Stats().GetStaticStat(StaticStatsUtility::KNOCK_DOWN_FORWARD_FORCE);
    // The forward force is subtracted and so throws the unit backwards: facing (0, 0, 1) with up 5
    // and forward 3, it leaves at (0, 5, -3).
    return axis::Up * up - Horizontal(_unit.Body().Forward()) * back;
}

void FallDownReaction::OnComplete() {
    ContinueWith(std::make_shared<GroundHitReactionData>());
    OnInterrupt();
}

void FallDownReaction::OnInterrupt() {
    RestoreLayerUnlessDying(_unit);
    Attributes().Remove(attr::InAir);
    Attributes().Remove(attr::FlyingDown);
}

Routine FallDownReaction::Fall() {
    IUnitBody& body = _unit.Body();
    // Asked first: applying InAir is what makes a unit count as off the ground.
    const bool beganOnGround = _unit.State().IsOnGround();
    body.MoveBodyToAnimator();
    Attributes().Apply(attr::InAir);
    Attributes().Apply(attr::FlyingDown);
    UnitUtils::UseSkillLayer(body);
    body.SetGravity(true);
    _unit.Animator().SetTrigger("KnockDown_Down", KnockDownIndexOf(_unit));

    // InAir has just made the unit count as off the ground, so the earlier answer is needed here;
    // without it, a unit that was already down would enter the loop.
    const auto isFalling = [this, beganOnGround] {
        return !beganOnGround && !_unit.State().IsOnGround();
    };
    _sideRoutine.Start(ApplyGravityUntil(_unit, isFalling));
    LandingWatch landing(body.Position().y);
    while (isFalling()) {
        body.ApplyVelocity(Time::Delta());
        co_await NextFrame();
        if (landing.HasComeToRest(body.Position().y, Time::Delta())) {
            break;
        }
    }
    Complete();
}

void GroundHitReaction::Start() {
    const AnimatorTriggerInfo& chosen = Data().KnockDownAnimation;
    // The data's own animation counts only under this key and with an index from 0 up. An index of
    // 2 is played as given, while -1 falls back to that of the last hit.
    const bool isChosen = chosen.parameterName == KnockdownEndKey && chosen.parameterValue >= 0;
    _routine.Start(HitGround(isChosen ? chosen.parameterValue : KnockDownIndexOf(_unit)));
}

void GroundHitReaction::OnComplete() {
    _unit.Animator().ResetTrigger(KnockdownEndKey);
    // Laying is removed before the stand-up starts, because StandUpReaction applies it again. In
    // the opposite order this removal could take away the new one.
    OnInterrupt();
    ContinueWith(std::make_shared<StandUpReactionData>());
}

void GroundHitReaction::OnInterrupt() {
    // A unit that is dying, dead or being hit again goes on lying.
    if (!Attributes().HasAny({attr::Dying, attr::Dead, attr::TakingDamage})) {
        Attributes().Remove(attr::Laying);
    }
}

Routine GroundHitReaction::HitGround(int animationIndex) {
    Attributes().Apply(attr::Laying);
    _unit.Animator().ResetTrigger(KnockdownEndKey);
    _unit.Movement().StopMove();
    _unit.Animator().CamShake(GroundHitShake);
    _unit.Animator().ShowDustEffectLand();
    co_await NextFrame();

    const float duration = _unit.Animator().SetTrigger(KnockdownEndKey, animationIndex);
    // The damage is copied out first, so that TakeHit doesn't depend on this reaction's data after
    // the interruption. This path skips Complete, so no stand-up follows from here.
    if (const std::optional<DamageObject> damage = Data().GroundHitDamage) {
        Interrupt();
        _unit.CombatManager().TakeHit(*damage);
        co_return;
    }
    if (_unit.IsDyingOrDead()) {
        _unit.DropLoot();
    }
    // A clip of 0.8 s with a GROUND_HIT_DURATION of 1.2 keeps the unit down for 2 s.
    co_await Seconds(duration + _unit.Stats().GetStat(StatsUtility::GROUND_HIT_DURATION));
    Complete();
}

void StandUpReaction::Start() {
    UnitUtils::RestoreLayer(_unit);
    Attributes().Apply(attr::Laying);
    if (!DieIfDying()) {
        _routine.Start(StandUp());
    }
}

void StandUpReaction::OnInterrupt() {
    Attributes().Remove(attr::Laying);
    Attributes().Remove(attr::StandingUp);
}

Routine StandUpReaction::StandUp() {
    co_await Seconds(Data().standUpDelay);
    _unit.Animator().ResetTrigger(StandUpKey);
    // The returned index is the one to look the clip's length up by.
    const int index = _unit.Animator().StandUp(Data().standUpIndex);
    // Applied before Laying goes, so the unit is at no moment without both.
    Attributes().Apply(attr::StandingUp);
    Attributes().Remove(attr::Laying);
    co_await Seconds(_unit.Animator().GetDuration(StandUpKey, index));
    // Asked again because the unit may have begun to die during the delay or the clip.
    if (!DieIfDying()) {
        Complete();
    }
}

// On true the reaction has already been interrupted, so the caller must neither complete it nor
// start its routine.
bool StandUpReaction::DieIfDying() {
    if (!_unit.IsDyingOrDead()) {
        return false;
    }
    _unit.DeathHandler().Death();
    Interrupt();
    return true;
}

void HitAndStandUpReaction::Start() {
    _unit.DeathHandler().StopDeathRequest();
    Attributes().Apply(attr::TakingDamage);
    _unit.Body().MoveBodyToAnimator();
    _unit.Movement().StopMove();
    const float clipDuration = _unit.Animator().TakeHit(Data().hitIndex);
    // A recovery of 0.5 s replaces the clip's length, and 0 means the clip decides.
    CompleteAfter(Data().recoveryDuration > 0.0f ? Data().recoveryDuration : clipDuration);
}

void HitAndStandUpReaction::OnComplete() {
    _unit.Body().MoveBodyToAnimator();
    // Holds death back once more, so that the stand-up that follows is what decides it.
    _unit.DeathHandler().StopDeathRequest();
    ContinueWith(std::make_shared<StandUpReactionData>());
    // A unit that died in the stand-up has interrupted this reaction, and must stay intangible.
    if (IsRunning()) {
        OnInterrupt();
    }
}

void HitAndStandUpReaction::OnInterrupt() {
    UnitUtils::RestoreLayer(_unit);
    Attributes().Remove(attr::TakingDamage);
}

KORVATH_DESCRIBE(KnockdownReactionData) {}

KORVATH_DESCRIBE(FallDownReactionData) {}

KORVATH_DESCRIBE(GroundHitReactionData) {
    type.Field("KnockDownAnimation", &Self::KnockDownAnimation)
        .Field("GroundHitDamage", &Self::GroundHitDamage);
}

KORVATH_DESCRIBE(StandUpReactionData) {
    type.Field("standUpIndex", &Self::standUpIndex).Field("standUpDelay", &Self::standUpDelay);
}

KORVATH_DESCRIBE(HitAndStandUpReactionData) {
    type.Field("recoveryDuration", &Self::recoveryDuration).Field("hitIndex", &Self::hitIndex);
}

} // namespace korvath
