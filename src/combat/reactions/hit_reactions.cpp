/*
 * Plays the flinch after a hit and settles when a dying unit may die. HitReaction can hold the
 * death request back while its clip runs and renews it on completion, whereas CheckDeathReaction
 * asks for death at once or leaves it to a listener while the killing skill still runs. Both rely
 * on the unit's LastHit for the attacker or the skill.
 */
#include "combat/reactions/hit_reactions.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "units/body/unit_body.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/stats/unit_stats.h"

namespace korvath {
namespace {

/// How far beyond touching distance a pushed enemy aims.
constexpr float DistanceToInflicter = 0.5f;

} // namespace

// Only a hit with PullToSource turns disableControlDistance off, and so lets the unit be pushed
// away from its attacker.
HitReactionData::HitReactionData(const DamageObject& damage)
    : hitIndex(damage.effects.hitAnimationIndex),
      disableControlDistance(!damage.data.Has(damage_attr::PullToSource)) {}

// May be asked before any data is set, and then answers false.
bool HitReaction::HasDeathValidator() const {
    return _reactionData && Data().blockDeath;
}

void HitReaction::Start() {
    Attributes().Apply(attr::TakingDamage);
    _unit.Movement().StopMove();
    const float duration = _unit.Animator().TakeHit(Data().hitIndex);
    if (Data().blockDeath) {
        _unit.DeathHandler().StopDeathRequest();
    }
    if (!Data().disableControlDistance && _unit.Team() != UnitType::Player) {
        _sideRoutine.Start(
            PushAwayFrom(_unit.Stats().LastHit.damage.TemporaryData.Inflictor, duration));
    }
    CompleteAfter(duration);
}

void HitReaction::OnComplete() {
    _unit.Body().MoveBodyToAnimator();
    _sideRoutine.Stop();
    Attributes().Remove(attr::TakingDamage);
    _unit.DeathHandler().RequestDeath(Data().blockDeath);
}

void HitReaction::OnInterrupt() {
    Attributes().Remove(attr::TakingDamage);
}

Routine HitReaction::PushAwayFrom(Handle<IUnit> attacker, float duration) {
    // Kept across frames, since SmoothDamp carries its speed over from one call to the next.
    Vec3 velocity;
    for (float elapsed = 0.0f; elapsed <= duration && attacker;) {
        elapsed += Time::Delta();
        const Vec3 position = _unit.Position();
        // Radii of 0.4 and 0.5 give 0.4 + 0.5 + 0.5 = 1.4 m. It is measured from where the unit is
        // now, so the goal moves back with it each frame and the time limit ends the slide.
        const float reach = _unit.Body().Radius() + attacker->Body().Radius() + DistanceToInflicter;
        const Vec3 target = position + Normalized(position - attacker->Position()) * reach;
        const Vec3 next = SmoothDamp(position, target, velocity, 0.6f * duration, Time::Delta());
        co_await NextFrame();
        _unit.Body().MoveTo(next);
    }
    _unit.Movement().StopMove();
}

void CheckDeathReaction::Start() {
    const Handle<IActiveSkill> skill = _unit.Stats().LastHit.damage.TemporaryData.Skill;
    if (skill && skill->Status() == SkillStatus::Running) {
        _routine.Start(KillAfterDelay());
    } else {
        // Completes first, so that this reaction is over by the time death is requested.
        Complete();
        _unit.DeathHandler().RequestDeath(false);
    }
}

Routine CheckDeathReaction::KillAfterDelay() {
    co_await Seconds(Data().checkDelay);
    // The last hit is read again after the delay, so if another hit landed meanwhile, its skill is
    // the one waited for.
    _deathListener.WaitFor(_unit.Stats().LastHit.damage.TemporaryData.Skill);
    Complete();
}

void WaitForSecondsReaction::Start() {
    CompleteAfter(Data().Duration);
}

KORVATH_DESCRIBE(HitReactionData) {
    type.Field("hitIndex", &Self::hitIndex)
        .Field("disableControlDistance", &Self::disableControlDistance)
        .Field("blockDeath", &Self::blockDeath);
}

KORVATH_DESCRIBE(CheckDeathReactionData) {
    type.Field("checkDelay", &Self::checkDelay);
}

KORVATH_DESCRIBE(WaitForSecondsReactionData) {
    type.Field("Duration", &Self::Duration);
}

} // namespace korvath
