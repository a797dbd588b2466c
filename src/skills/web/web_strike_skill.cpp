/*
 * Carries the hero to a stunned enemy and lands a blow. The sequence prepares, leaps and then
 * plays the strike clip, whose event sends the damage through AnimatorEventsListener. Completion
 * and interruption both end in AttackEnded, and EndApproach gives the attributes back at landing
 * or there, whichever comes first. The enemy must be set before OnUse.
 */
#include "skills/web/web_strike_skill.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "services/sdk/reporting_sdks.h"
#include "skills/clip_checks.h"
#include "units/body/unit_body.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_utils.h"

namespace korvath {

Owned<IActiveSkill> WebStrikeSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WebStrikeSkill>(*this, unit, container);
}

void WebStrikeSkill::OnUse() {
    TryInitTarget(_selectedEnemy);
    RegisterAnimatorEvents();
    StartSkillSequence();
}

Routine WebStrikeSkill::SkillSequence() {
    const JumpData& jump = _data.jump;
    TurnToEnemy();
    _unit.Movement().SetDisableRootMotion(true);
    // A separate handle records whose Stunned this use must give back, independently of what
    // happens to _selectedEnemy.
    _stunnedEnemy = _selectedEnemy;
    _selectedEnemy->Attributes().Apply(attr::Stunned);
    _selectedEnemy->Movement().StopMove();
    co_await StartTrigger(jump.jumpPrepareTrigger);

    RemoveWebRope();
    const float leapDuration = _unit.Animator().SetTrigger(jump.jumpTrigger);
    // The enemy may be gone after the wait. Leap dereferences the handle, so it is skipped then,
    // while the strike clip still plays.
    if (_selectedEnemy) {
        co_await Leap(leapDuration);
    } else if (_analytics != nullptr) {
        _analytics->ReportError("WebStrikeSkill", "selectedEnemy is null");
    }

    EndApproach();
    _unit.Movement().SetDisableRootMotion(false);
    RemoveWebMeshDuringTime(WebFadeSeconds);
    co_await Seconds(_unit.Animator().SetTrigger(jump.jumpDamageTrigger) *
                     jump.damageAnimationTimeScale);
    _body.MoveAnimatorToBody();
    SkillComplete();
}

void WebStrikeSkill::AnimatorEventsListener(std::string_view eventName) {
    if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT) {
        _unit.CombatManager().SendDamage(ConstructDamage(_data.jump.strikeDamage),
                                         {_selectedEnemy});
    }
}

void WebStrikeSkill::AttackEnded() {
    EndApproach();
    RemoveWebRope();
    UnregisterAnimatorEvents();
    _unit.Movement().SetDisableRootMotion(false);
    _selectedEnemy = {};
}

Routine WebStrikeSkill::Leap(float duration) {
    const JumpData& jump = _data.jump;
    _isLeaping = true;
    _unit.Attributes().Apply(attr::InAir);
    const Vec3 begin = _body.Position();
    // The arc's height is fixed from the distance at take-off, while LandingPoint is asked anew
    // each frame. With a jumpHeight of 2 and a factor of 0.5, the hero rises at most 1 above the
    // line to the landing point.
    const float height = jump.jumpHeight * jump.jumpMaxHeightFunction.Evaluate(
                                               Distance(begin, _selectedEnemy->Position()));
    for (float elapsed = 0.0f; duration > 0.0f && elapsed <= duration; elapsed += Time::Delta()) {
        const float progress = elapsed / duration;
        _body.ForceMoveTo(Lerp(begin, LandingPoint(), jump.jumpAceleration.Evaluate(progress)) +
                          axis::Up * (Clamp01(jump.jumpCurve.Evaluate(progress)) * height));
        co_await NextFrame();
    }
}

Vec3 WebStrikeSkill::LandingPoint() const {
    // Radii of 0.4 and 0.5 give a gap of 0.9, which stops the hero beside the enemy instead of
    // inside him.
    const float gap = _body.Radius() + _selectedEnemy->Body().Radius();
    return _selectedEnemy->Position() -
           Horizontal(UnitUtils::DirectionTo(_unit, *_selectedEnemy, gap));
}

void WebStrikeSkill::EndApproach() {
    // Each exchange clears the record before the attribute is given back, so a second call, from
    // AttackEnded, finds nothing to remove.
    if (const Handle<IUnit> enemy = std::exchange(_stunnedEnemy, {})) {
        enemy->Attributes().Remove(attr::Stunned);
    }
    if (std::exchange(_isLeaping, false)) {
        _unit.Attributes().Remove(attr::InAir);
    }
}

KORVATH_DESCRIBE(WebStrikeSkillModel) {
    type.Field("jump", &Self::jump).Validate([](Self& model) {
        // The damage is sent on this event alone, so a strike clip without it would land no blow.
        RequireClipEvent(model.jump.jumpDamageTrigger, {AnimatorEventsConfig::CHECK_FOR_HIT});
    });
}

} // namespace korvath
