/*
 * Plays clips, waits on reactions and turns the unit, as steps that a skill enters and then
 * awaits. The clip states subscribe to animator events on entry, before Play triggers the clip, so
 * that an event early in the clip is heard too.
 */
#include "skills/states/basic_states.h"

#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"

namespace korvath {

void AnimatedSkillState::ListenToAnimation() {
    _animationEvents = _unit.Animator().AnimationEvent().Subscribe([this](std::string_view name) {
        HandleTrigger.Invoke(name);
        OnAnimationEvent(name);
    });
}

Routine AnimatedSkillState::PlayClip(AnimatorTriggerInfo trigger) {
    // SetTrigger both starts the clip and returns its length in seconds.
    co_await Seconds(_unit.Animator().SetTrigger(trigger));
}

void PlayAnimation::Enter(AnimatorTriggerInfo trigger) {
    ListenToAnimation();
    _trigger = std::move(trigger);
}

void DamageAnimation::Enter(DamageAnimationSettings settings) {
    ListenToAnimation();
    _settings = std::move(settings);
}

void DamageAnimation::OnAnimationEvent(std::string_view name) {
    if (name == AnimatorEventsConfig::CHECK_FOR_HIT && _settings.target) {
        _unit.CombatManager().SendDamage(_settings.damage, {_settings.target});
    }
}

Routine ReactionState::Play() {
    // Polled once a frame; an empty handle or a reaction that has finished ends the wait at once.
    while (_reaction && _reaction->Status() == SkillStatus::Running) {
        co_await NextFrame();
    }
}

void TurnToTarget::Enter(Handle<SceneObject> target) {
    if (target) {
        _unit.Movement().LookAtTarget(target->Position(), true);
    }
}

void TurnToPositionState::Enter(Vec3 position) {
    _unit.Movement().LookAtTarget(position, true);
}

} // namespace korvath
