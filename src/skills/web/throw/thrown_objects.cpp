/*
 * Carries an enemy, or the weapon pulled from him, through the stages of a throw and deals the
 * damage where it ends. Both behaviours lean on their base for the wind-up, the release and the
 * trail, and override the steps in which a living body differs from a loose weapon. The enemy is
 * kept busy with stun reactions and moved by tweens; the weapon is made kinematic and steered
 * frame by frame. An ended throw passes through `SkillComplete`, also when it is interrupted, so
 * that is where things are put back. Handles are tested again after waits, because an enemy or a
 * weapon may vanish in the middle of a throw.
 */
#include "skills/web/throw/thrown_objects.h"

#include "combat/reactions/knockdown_reactions.h"
#include "combat/reactions/status_reactions.h"
#include "combat/weapons/weapon_controller.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "skills/web/throw/web_throw_skill.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/contracts/weapons_manager.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

constexpr const char* ThrowTrailName = "throwTrail";
constexpr const char* ThrowWeaponTrail = "throwTrailWeapon";
/// Seconds; longer than any one stage.
constexpr float StunDuration = 3.0f;
/// Metres by which a weapon is aimed past its target.
constexpr float WeaponOvershoot = 0.3f;
// Given to a weapon at the end of a full flight; an interrupted throw uses the weaker
// `DropImpulse`.
constexpr float ThrowImpulse = 3.0f;
constexpr float DropImpulse = 1.0f;
// The limit for each axis, in both directions.
constexpr float LargestTorque = 10.0f;

} // namespace

// Empty once the enemy is gone. `WebThrowSkill::TurnToTarget` relies on this to leave the hero's
// facing alone.
Handle<SceneObject> ThrowingUnitBehaviour::ThrowingObject() const {
    return _throwingUnit ? &_throwingUnit->Transform() : nullptr;
}

void ThrowingUnitBehaviour::OnUse() {
    _throwingUnit->Body().SetGravity(false);
    Stun(_data.enemyStunnTrigger);
}

// Lets go first, so that the knockdown starts on a body the skill no longer holds. An interruption
// during the pull ends there. From the spin on he is knocked down as well, unless he is dead or
// has landed, since `Land` has by then sent him a ground hit of his own.
void ThrowingUnitBehaviour::SkillInterrupt(WebThrowStage stage) {
    SkillComplete();
    if (_throwingUnit && !_throwingUnit->Has(attr::Dead) && stage != WebThrowStage::Pull &&
        !_hasLanded) {
        // The running stun may have seconds left, so it is cleared before the knockdown is
        // started.
        _throwingUnit->CombatManager().ReactionManager().InterruptAll();
        _throwingUnit->CombatManager().StartReactions({std::make_shared<KnockdownReactionData>()});
    }
}

// Runs twice in a full throw: from `Land`, and again when the skill itself completes. `_hasLanded`
// keeps the second run from releasing the enemy again while he plays his landing.
void ThrowingUnitBehaviour::SkillComplete() {
    LetGo();
    if (_throwingUnit && !_hasLanded) {
        ReleaseHeldUnit(*_throwingUnit);
    }
}

void ThrowingUnitBehaviour::PrepareTrail() {
    AttachTrail(ThrowTrailName, _throwingUnit->Animator().GetBone(HumanoidBone::Chest));
}

void ThrowingUnitBehaviour::RotateObjectPreparations() {
    UnitUtils::UseSkillLayer(_throwingUnit->Body());
    Stun(_data.enemyRotateLoopTrigger);
}

// Each phase swaps the enemy's animation before its motion starts. `Release` gives the flight time
// in seconds, and both tweens and the wait share it, so he reaches the landing point just as
// `Land` deals the damage.
Routine ThrowingUnitBehaviour::Throw() {
    Stun(_data.enemyRotateToThrowTrigger);
    co_await WindUp();

    Stun(_data.enemyFallTrigger);
    const float flight = Release();
    // His height stays with the anchor.
    Sequence(Tween::MoveTo(ThrowingObject(), TweenAxis::X, _landObjectPosition.x, flight));
    Sequence(Tween::MoveTo(ThrowingObject(), TweenAxis::Z, _landObjectPosition.z, flight));
    // Ends the skill layer set in `RotateObjectPreparations` as the flight begins, not at the
    // landing.
    UnitUtils::RestoreLayer(*_throwingUnit);
    co_await Seconds(flight);

    Land();
    co_await NextFrame();
}

// Each phase asks for a new stun of the full `StunDuration`, so the whole throw may last longer
// than 3 seconds as long as no single phase does.
void ThrowingUnitBehaviour::Stun(const AnimatorTriggerInfo& animation) {
    _throwingUnit->CombatManager().ReactionManager().TryStart(
        {std::make_shared<StunnReactionData>(StunDuration, animation)});
}

void ThrowingUnitBehaviour::Land() {
    // Must come before `_hasLanded` is set, or `SkillComplete` would skip the release of the
    // enemy.
    SkillComplete();
    _hasLanded = true;
    DamageObject fall = Stamped(_data.fallDamage);
    // The ground hit goes ahead of the reactions the model lists. It is inserted into a local
    // copy, so the model's list does not grow with every throw.
    fall.reactions.Reactions.insert(fall.reactions.Reactions.begin(),
                                    std::make_shared<GroundHitReactionData>());
    // Two separate attacks: the fall is addressed to the thrown enemy alone, the splash to a
    // place.
    _unitInvoker.CombatManager().SendDamage(fall, {_throwingUnit});
    _unitInvoker.CombatManager().TrySendDamage(Stamped(_data.fallSplashDamage),
                                               _throwingUnit->Position());
}

ThrowingWeaponBehaviour::ThrowingWeaponBehaviour(IUnit& unitInvoker,
                                                 const WebThrowSkillModel& model,
                                                 IUnit& throwingUnit, WeaponController& weapon)
    : AbstractThrowingObjectBehaviour(unitInvoker, model), _throwingUnit(throwingUnit),
      _weapon(weapon) {}

Handle<SceneObject> ThrowingWeaponBehaviour::ThrowingObject() const {
    return _weapon ? &_weapon->Object() : nullptr;
}

// The weapon stays in his hand for now; `Pull` takes it. His gravity comes back in
// `SkillComplete`.
void ThrowingWeaponBehaviour::OnUse() {
    _throwingUnit->CombatManager().ReactionManager().InterruptAll();
    _throwingUnit->Body().SetGravity(false);
}

// Takes the weapon if he still has it, so even a throw cut short in the pull disarms him. After
// the pull it gets a light push away from the hero; during the pull it merely spins, and the
// enemy's `WebDisableReaction` is ended too.
void ThrowingWeaponBehaviour::SkillInterrupt(WebThrowStage stage) {
    TakeWeapon();
    SkillComplete();
    if (stage != WebThrowStage::Pull) {
        PushWeaponAway(DropImpulse);
        return;
    }
    SpinWeapon();
    if (_throwingUnit) {
        _throwingUnit->CombatManager()
            .ReactionManager()
            .GetReaction<WebDisableReaction>()
            .Interrupt();
    }
}

void ThrowingWeaponBehaviour::SkillComplete() {
    // Ends the contact damage first, so that the freed weapon hurts nobody it touches later.
    _weaponCollisions.Reset();
    FreeWeapon();
    if (_throwingUnit) {
        _throwingUnit->Body().SetGravity(true);
    }
}

void ThrowingWeaponBehaviour::Pull() {
    TakeWeapon();
    if (_throwingUnit && !_throwingUnit->IsDyingOrDead()) {
        // The stun lasts exactly as long as the clip of losing the weapon.
        const float duration = _throwingUnit->Animator().GetDuration(_data.enemyPullTrigger);
        _throwingUnit->CombatManager().StartReactions(
            {std::make_shared<StunnReactionData>(duration, _data.enemyPullTrigger)});
    }
}

void ThrowingWeaponBehaviour::PrepareTrail() {
    AttachTrail(ThrowWeaponTrail, ThrowingObject());
}

Routine ThrowingWeaponBehaviour::Throw() {
    // Chosen before the wind-up, so the aim does not switch to another enemy during it. The thrown
    // object here is the weapon, so the disarmed enemy may himself be the target.
    const Handle<IUnit> target =
        AbstractWebThrowSkill::FindTargetToHit(_unitInvoker, _data, _weapon->Object());
    const Handle<SceneObject> chest =
        target ? target->Animator().GetBone(HumanoidBone::Chest) : nullptr;
    co_await WindUp();

    const float flight = Release();
    // Runs alongside the wait below. With no target the chest is empty, the steering ends at once,
    // and the weapon keeps to the path the release gave it.
    _correctRotationDistanceCoroutine.Start(ControlThrowingObject(chest, flight));
    _weapon->Object().SetLayer(UnitUtils::DefaultLayer());
    // Subscribed at the release, so touches during the spin do no damage.
    _weaponCollisions = _weapon->CollisionInvoked().Subscribe(
        [this](SceneObject& struck) { SelectedEnemyCollisionEnter(struck); });
    co_await Seconds(flight);

    FreeWeapon();
    PushWeaponAway(ThrowImpulse);
    SpinWeapon();
    _unitInvoker.CombatManager().TrySendDamage(Stamped(_data.fallSplashDamage),
                                               _weapon->Object().Position());
    // Contact still hurts for this last tenth: after a flight of 0.8 s, 0.08 s more, until
    // `SkillComplete` drops the subscription.
    co_await Seconds(flight * 0.1f);
}

void ThrowingWeaponBehaviour::TakeWeapon() {
    if (!_throwingUnit || !_weapon || !_weapon->IsEquipped()) {
        return;
    }
    // The handle is replaced by what the drop returns, which may be empty, hence the test after
    // it.
    _weapon = _throwingUnit->Weapons().DropCurrentWeapon(false, {}, true);
    if (_weapon) {
        // A kinematic body ignores forces and gravity, so the skill alone decides where the weapon
        // is.
        _weapon->Rigidbody()->isKinematic = true;
        _weapon->Object().SetLayer(UnitUtils::SkillLayer());
    }
}

// Called at the end of the flight and again through `SkillComplete`; the second call sets the same
// flag and layer.
void ThrowingWeaponBehaviour::FreeWeapon() {
    LetGo();
    if (_weapon) {
        _weapon->SetIsEquipped(false);
        _weapon->Object().SetLayer(UnitUtils::DefaultLayer());
    }
}

void ThrowingWeaponBehaviour::PushWeaponAway(float impulse) {
    if (_weapon) {
        // Points from the hero to the weapon, whatever the distance: an offset of (3, 0, 4)
        // becomes (0.6, 0, 0.8), and `ThrowImpulse` makes that (1.8, 0, 2.4).
        const Vec3 away = Normalized(_weapon->Object().Position() - _unitInvoker.Position());
        _weapon->Rigidbody()->AddImpulse(away * impulse);
    }
}

void ThrowingWeaponBehaviour::SpinWeapon() {
    const auto twist = [] { return Random::Shared().Range(-LargestTorque, LargestTorque); };
    if (_weapon) {
        _weapon->Rigidbody()->AddTorque({twist(), twist(), twist()});
    }
}

void ThrowingWeaponBehaviour::SelectedEnemyCollisionEnter(SceneObject& struck) {
    // Scenery carries no `IUnit` and is passed over, as is the hero.
    if (const Handle<IUnit> unit = struck.Get<IUnit>(); unit && unit != &_unitInvoker) {
        _unitInvoker.CombatManager().SendDamage(Stamped(_data.fallSplashDamage), {unit});
    }
}

// Aims anew in each frame, so the weapon follows a target that moves. With the hero at x = 0, the
// target at x = 5 and a start at x = 1, the aim is x = 5.3, and half-way through the flight the
// weapon is at x = 3.15.
Routine ThrowingWeaponBehaviour::ControlThrowingObject(Handle<SceneObject> target, float duration) {
    const Vec3 start = _weapon->Object().Position();
    for (float elapsed = 0.0f; elapsed < duration && target && _weapon; elapsed += Time::Delta()) {
        const Vec3 onwards = Normalized(Horizontal(target->Position() - _unitInvoker.Position()));
        Vec3 position =
            Lerp(start, target->Position() + onwards * WeaponOvershoot, elapsed / duration);
        // Keeps the weapon's present height, so this steering does not undo the rise and fall
        // applied elsewhere.
        position.y = _weapon->Object().Position().y;
        _weapon->Object().SetPosition(position);
        co_await NextFrame();
    }
}

} // namespace korvath
