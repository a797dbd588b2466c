/*
 * Carries a unit's body along a tween, an arc, a lunge or a slide while a skill awaits the state's
 * Play. The jumps and the lunge take their duration from the animator's SetTrigger, so path and
 * clip end together; the slide is given its own. Enter only stores the payload and makes
 * preparations, Play does the moving, and Exit clears up after a state that may have been left
 * halfway. The descriptions at the end register the settings' fields by name.
 */
#include "skills/states/motion_states.h"

#include "engine/reflection/describe.h"
#include "units/body/unit_body.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

void JumpAnimation::Enter(JumpAnimationSettings settings) {
    ListenToAnimation();
    _settings = std::move(settings);
    // Off from entry, so that the clip's own motion does not add to the tweens.
    _unit.Movement().SetDisableRootMotion(true);
}

Routine JumpAnimation::Play() {
    const float duration = _unit.Animator().SetTrigger(_settings.trigger);
    for (int index = 0; index < 3; ++index) {
        // The loop relies on TweenAxis numbering x, y and z from 0. With enabledAxis {0, 1, 0}, x
        // and z are tweened and y is left alone until the landing.
        if (_settings.enabledAxis[index] == 0) {
            _tweens[index] = Tween::MoveTo(_unit.Transform(), static_cast<TweenAxis>(index),
                                           _settings.position[index], duration);
        }
    }
    _tweens[0].SetEase(_settings.distanceCurve);
    _tweens[1].SetEase(_settings.heightCurve);
    co_await Seconds(duration);
    // Sets all three axes, so an axis that was not tweened reaches the landing point only here.
    _unit.Body().ForceMoveTo(_settings.position);
    _unit.Movement().SetDisableRootMotion(false);
}

void JumpAnimation::Exit() {
    // Repeated from Play, whose last line is not reached when the skill leaves during the clip.
    _unit.Movement().SetDisableRootMotion(false);
    AnimatedSkillState::Exit();
    for (const Tween& tween : _tweens) {
        tween.Kill();
    }
}

void CurveJumpState::Enter(JumpData jumpData, TargetPositionProvider targetPositionProvider) {
    _jumpData = std::move(jumpData);
    _targetPositionProvider = std::move(targetPositionProvider);
}

Routine CurveJumpState::Play() {
    const float duration = _unit.Animator().SetTrigger(_jumpData.jumpTrigger);
    const Vec3 start = _unit.Position();
    const Vec3 target = _targetPositionProvider.Position();
    // The target's own height plays no part. With jumpHeight 3 and a factor of 0.5, height is 1.5;
    // from a start.y of 1 the y tween aims at 2.5, and the body is at 1.75 where jumpCurve reads
    // 0.5.
    const float height =
        _jumpData.jumpHeight * _jumpData.jumpMaxHeightFunction.Evaluate(Distance(start, target));
    SceneObject& body = _unit.Transform();
    _jumpSequence = TweenSequence::Create()
                        .Append(Tween::MoveTo(body, TweenAxis::X, target.x, duration)
                                    .SetEase(_jumpData.jumpAceleration))
                        .Join(Tween::MoveTo(body, TweenAxis::Z, target.z, duration)
                                  .SetEase(_jumpData.jumpAceleration))
                        .Join(Tween::MoveTo(body, TweenAxis::Y, start.y + height, duration)
                                  .SetEase(_jumpData.jumpCurve));
    co_await Seconds(duration);
}

Vec3 DashConfig::PointAt(const IUnit& unit, const IUnit& target, Vec3 start, float time) const {
    // With radii 0.5 and 0.4 and an offset of 0.3 the gap is 1.2. A unit setting out from x = 4
    // towards a target at x = 10 stops at 8.8, and is at 6.4 when the curve reads 0.5.
    const float gap = target.Body().Radius() + unit.Body().Radius() + JumpToTargetOffset;
    const Vec3 stop = target.Position() - Normalized(target.Position() - unit.Position()) * gap;
    return Lerp(start, stop, JumpCurve.Evaluate(time));
}

void DashState::Enter(const DashConfig& config, DamageObject dashDamage, Handle<IUnit> target) {
    _config = &config;
    _dashDamage = std::move(dashDamage);
    _target = target;
    // The lunge is measured from this point, taken before any prepare clip plays.
    _playerStartPosition = _unit.Position();
    ListenToAnimation();
}

Routine DashState::Play() {
    if (_config->PlayPrepare) {
        co_await PlayClip(_config->PrepareAnimation);
    }
    // Turns only now, because the target may have moved during the prepare clip.
    _unit.Movement().LookAtTarget(_target->Position(), true);
    co_await CoroutineExtention::StartLerp(
        _unit.Animator().SetTrigger(_config->JumpAnimation), [this](float time) {
            // The target's position is read anew at each step, so the end of the path moves with
            // it.
            _unit.Transform().SetPosition(
                _config->PointAt(_unit, *_target, _playerStartPosition, time));
        });
    _unit.Body().ForceMoveTo(_config->PointAt(_unit, *_target, _playerStartPosition, 1.0f));
    if (_config->PlayDamageAnimation) {
        co_await PlayClip(_config->DamageAnimation);
    }
}

void DashState::Exit() {
    _unit.Movement().SetDisableRootMotion(false);
    AnimatedSkillState::Exit();
}

void DashState::OnAnimationEvent(std::string_view name) {
    // Heard from entry on, in whichever clip is playing, and each hit event sends the damage
    // again. The target is stopped before the blow reaches it.
    if (name == AnimatorEventsConfig::CHECK_FOR_HIT && _target) {
        _target->Movement().StopMove();
        _unit.CombatManager().SendDamage(_dashDamage, {_target});
    }
}

void SlideToPositionState::Enter(TargetPositionProvider targetPositionProvider, float duration) {
    _targetPositionProvider = std::move(targetPositionProvider);
    _duration = duration;
}

Routine SlideToPositionState::Play() {
    _unit.Movement().SetDisableRootMotion(true);
    // The start is captured once, while the goal is asked for at each step. Halfway from x = 0 to
    // a goal at 10 the body is at 5; if the goal has moved to 12 by then, it is at 6.
    co_await CoroutineExtention::StartLerp(_duration, [this, start = _unit.Position()](float time) {
        _unit.Body().ForceMoveTo(Lerp(start, _targetPositionProvider.Position(), time));
    });
}

void SlideToPositionState::Exit() {
    _unit.Movement().SetDisableRootMotion(false);
}

KORVATH_DESCRIBE(JumpAnimationSettings) {
    type.Field("trigger", &Self::trigger)
        .Field("position", &Self::position)
        .Field("enabledAxis", &Self::enabledAxis)
        .Field("heightCurve", &Self::heightCurve)
        .Field("distanceCurve", &Self::distanceCurve);
}

KORVATH_DESCRIBE(JumpData) {
    type.Field("jumpPrepareTrigger", &Self::jumpPrepareTrigger)
        .Field("jumpTrigger", &Self::jumpTrigger)
        .Field("jumpDamageTrigger", &Self::jumpDamageTrigger)
        .Field("damageAnimationTimeScale", &Self::damageAnimationTimeScale)
        .Field("jumpAceleration", &Self::jumpAceleration)
        .Field("strikeDamage", &Self::strikeDamage)
        .Field("jumpHeight", &Self::jumpHeight)
        .Field("jumpCurve", &Self::jumpCurve)
        .Field("jumpMaxHeightFunction", &Self::jumpMaxHeightFunction)
        .Copyable();
}

KORVATH_DESCRIBE(DashConfig) {
    type.Field("PlayPrepare", &Self::PlayPrepare)
        .Field("PrepareAnimation", &Self::PrepareAnimation)
        .Field("JumpAnimation", &Self::JumpAnimation)
        .Field("JumpCurve", &Self::JumpCurve)
        .Field("JumpToTargetOffset", &Self::JumpToTargetOffset)
        .Field("PlayDamageAnimation", &Self::PlayDamageAnimation)
        .Field("DamageAnimation", &Self::DamageAnimation)
        .Field("Damage", &Self::Damage);
}

// Declared with the basic states, but described here.
KORVATH_DESCRIBE(MoveToCameraSettings) {
    type.Field("ViewOffset", &Self::ViewOffset).Field("Run", &Self::Run);
}

} // namespace korvath
