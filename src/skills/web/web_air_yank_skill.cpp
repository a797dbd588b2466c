/*
 * Hangs an airborne enemy in place while the hero shoots a strand at him, then gives him the
 * reactions that bring him down. `OnUse` picks the target, `SkillSequence` times the hold and the
 * yank by the animation clips, and an animator event shoots the strand. `_isHoldingEnemy` is
 * shared by the normal course and the interruption, and whichever comes first starts the fall.
 */
#include "skills/web/web_air_yank_skill.h"

#include "combat/reactions/air_reactions.h"
#include "combat/reactions/hit_reactions.h"
#include "combat/reactions/knockdown_reactions.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "units/body/unit_body.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_utils.h"

namespace korvath {

Owned<IActiveSkill> WebAirYankSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WebAirYankSkill>(*this, unit, container);
}

void WebAirYankSkill::OnUse() {
    _selectedEnemy = FirstFoundTarget();
    // Nothing is held yet, so this interruption starts no fall.
    if (!_selectedEnemy) {
        Interrupt();
        return;
    }
    TryInitTarget(_selectedEnemy);
    // He hangs where he is while he yanks, and falls from there: the speed of the jump or swing
    // that brought him up is spent, or it would carry him on up once the yank is over.
    _unit.Body().SetVelocity({});
    // Registered before the sequence, whose first clip raises the event that spawns the strand.
    RegisterAnimatorEvents();
    StartSkillSequence();
}

Routine WebAirYankSkill::SkillSequence() {
    Log::Info("Start attack {0}", "WebAirYankSkill");
    TurnToEnemy();
    Log::Info("{} Selected for airLaunched", _selectedEnemy->Transform().Name());
    HoldEnemyInAir();
    co_await StartTrigger(_data.webShootTrigger);

    StartEnemyFall();
    // Splits the yank clip in two: with a clip of 1 s and a delay of 0.3 s, the strand goes at 0.7
    // s and the skill ends at 1 s.
    co_await Seconds(_unit.Animator().SetTrigger(_data.yankTrigger) - _data.webDespawnToFinalDelay);
    RemoveWebRope(true, true);
    co_await Seconds(_data.webDespawnToFinalDelay);
    SkillComplete();
}

void WebAirYankSkill::AnimatorEventsListener(std::string_view eventName) {
    if (eventName == AnimatorEventsConfig::WEB_SPAWN) {
        ShootWebAtEnemy(_webSpawner);
    }
}

// The sequence has already started the fall, so the enemy just has to be released.
void WebAirYankSkill::OnSkillComplete() {
    AttackEnded();
    if (_selectedEnemy) {
        ReleaseHeldUnit(*_selectedEnemy);
    }
}

void WebAirYankSkill::OnInterrupt() {
    AbstractWebSkill::OnInterrupt();
    if (_selectedEnemy) {
        // Does nothing if the yank had already begun.
        StartEnemyFall();
        ReleaseHeldUnit(*_selectedEnemy);
    }
    // Needed when the enemy vanished while held: `StartEnemyFall` was then not called to clear the
    // flag.
    _isHoldingEnemy = false;
}

void WebAirYankSkill::HoldEnemyInAir() {
    IUnit& enemy = *_selectedEnemy;
    _isHoldingEnemy = true;
    enemy.Attributes().Apply(attr::InAir);
    // Clears his old reactions before the hang is started below.
    enemy.CombatManager().ReactionManager().InterruptAll();
    UnitUtils::UseSkillLayer(enemy.Body());
    enemy.Body().SetGravity(false);
    // With no reaction playing, his movement would start a fall of its own.
    const auto hang = std::make_shared<WaitForSecondsReactionData>();
    // Twice the clip, so the hang does not run out before the fall replaces it: a clip of 0.6 s
    // gives 1.2 s.
    hang->Duration = 2.0f * _unit.Animator().GetDuration(_data.webShootTrigger);
    enemy.CombatManager().StartReactions({hang});
}

void WebAirYankSkill::StartEnemyFall() {
    // Reads and clears the flag in one step, so a second call returns here.
    if (!std::exchange(_isHoldingEnemy, false)) {
        return;
    }
    IUnit& enemy = *_selectedEnemy;
    // A dead enemy gets no new reactions but still loses `InAir` below.
    if (!enemy.Has(attr::Dead)) {
        const float duration = enemy.Animator().GetDuration(_data.enemyFallTrigger);
        enemy.CombatManager().ReactionManager().InterruptAll();
        // The ground hit follows the fall in the list and carries `fallDamage`; the skill sends no
        // damage itself.
        enemy.CombatManager().StartReactions(
            {std::make_shared<TweenFallDownReactionData>(_data.enemyFallTrigger, duration),
             std::make_shared<GroundHitReactionData>(ConstructDamage(_data.fallDamage))});
    }
    // Only now: a fall that begins without `InAir` is skipped.
    enemy.Attributes().Remove(attr::InAir);
}

KORVATH_DESCRIBE(WebAirYankSkillModel) {
    type.Field("webShootTrigger", &Self::webShootTrigger)
        .Field("webSpawnDuration", &Self::webSpawnDuration)
        .Field("webDespawnToFinalDelay", &Self::webDespawnToFinalDelay)
        .Field("yankTrigger", &Self::yankTrigger)
        .Field("fallDamage", &Self::fallDamage)
        .Field("enemyFallTrigger", &Self::enemyFallTrigger);
}

} // namespace korvath
