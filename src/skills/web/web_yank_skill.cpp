/*
 * Pulls an enemy to a point in front of the hero and stuns him as the pull starts. The skill's
 * timing and the enemy's flight run side by side: ReportSuccess may end the use while the tween
 * still moves the enemy, and the tween's completion handler then does the cleanup. An interruption
 * in mid-flight does it in OnInterrupt instead. The enemy must be set before OnUse.
 */
#include "skills/web/web_yank_skill.h"

#include "engine/reflection/describe.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

/// Metres left between the two bodies.
constexpr float ArrivalGap = 0.6f;

void EndFlight(IUnit& enemy) {
    enemy.Attributes().Remove(attr::TakingDamage);
    enemy.Movement().SetDisableRootMotion(false);
}

} // namespace

Owned<IActiveSkill> WebYankSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WebYankSkill>(*this, unit, container);
}

void WebYankSkill::OnUse() {
    // Forgets the flight of an earlier use, so that OnInterrupt cannot mistake it for one of this
    // use.
    _moveEnemySequence = {};
    TryInitTarget(_selectedEnemy);
    StartSkillSequence();
}

Routine WebYankSkill::SkillSequence() {
    _selectedEnemy->Movement().SetDisableRootMotion(true);
    co_await StartTrigger(_data.yankBeginTrigger);

    const float duration = _unit.Animator().SetTrigger(_data.yankTrigger);
    EnemyStun();
    // A counter-attack may have answered the stun.
    if (!IsUsed()) {
        // OnInterrupt empties _selectedEnemy, which the steps after this one dereference.
        co_return;
    }
    MoveEnemyToDestination(duration, GetEnemyDestinationPoint());
    // With a 1.0 s clip and the default scale of 0.9, the skill succeeds 0.1 s before the enemy
    // arrives.
    co_await Seconds(duration * _data.yankAnimationTimeScale);
    ReportSuccess();
}

void WebYankSkill::OnInterrupt() {
    RemoveWebRope();
    // The stun is sent to _selectedEnemy, so it has to come before the exchange below empties it.
    // Root motion is restored there as well, for a use cut short before the flight began.
    if (_selectedEnemy && _moveEnemySequence.IsPlaying()) {
        _moveEnemySequence.Kill();
        EndFlight(*_selectedEnemy);
        EnemyStun();
    }
    if (const Handle<IUnit> enemy = std::exchange(_selectedEnemy, {})) {
        enemy->Movement().SetDisableRootMotion(false);
    }
}

void WebYankSkill::EnemyStun() {
    _unit.CombatManager().SendDamage(AsComboFinisher(ConstructDamage(_data.yankStun)),
                                     {_selectedEnemy});
}

Vec3 WebYankSkill::GetEnemyDestinationPoint() const {
    // Radii of 0.4 and 0.5 make 0.4 + 0.5 + 0.6 = 1.5 m from the hero's position.
    const float distance = _body.Radius() + _selectedEnemy->Body().Radius() + ArrivalGap;
    return _unit.Position() + UnitUtils::DirectionTo(_unit, *_selectedEnemy, distance);
}

void WebYankSkill::MoveEnemyToDestination(float duration, Vec3 destination) {
    // The completion handler captures this copy, because the flight can outlast the use and
    // _selectedEnemy may by then name someone else or no one.
    const Handle<IUnit> enemy = _selectedEnemy;
    SceneObject& body = enemy->Transform();
    enemy->Attributes().Apply(attr::TakingDamage);
    _moveEnemySequence =
        TweenSequence::Create()
            .Append(
                Tween::MoveTo(body, TweenAxis::X, destination.x, duration).SetEase(_data.yankCurve))
            .Join(Tween::MoveTo(body, TweenAxis::Z, destination.z, duration))
            .Join(Tween::MoveTo(body, TweenAxis::Y, destination.y, duration));
    _moveEnemySequence.OnComplete(enemy, [enemy, destination] {
        EndFlight(*enemy);
        enemy->Body().MoveTo(destination);
    });
}

void WebYankSkill::ReportSuccess() {
    RemoveWebRope(true, true);
    if (_data.startCooldownOnComplete) {
        StartCooldown();
    }
    if (_data.allowRun) {
        _unit.Attributes().TryRemove(attr::ForceMoving);
    }
    SetStatus(SkillStatus::Success);
}

KORVATH_DESCRIBE(WebYankSkillModel) {
    type.Field("yankBeginTrigger", &Self::yankBeginTrigger)
        .Field("yankTrigger", &Self::yankTrigger)
        .Field("yankCurve", &Self::yankCurve)
        .Field("yankAnimationTimeScale", &Self::yankAnimationTimeScale)
        .Field("yankStun", &Self::yankStun);
}

} // namespace korvath
