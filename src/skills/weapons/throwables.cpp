/*
 * Carries a thrown container from the hand to the place where it breaks, and deals the harm that
 * follows. Init must come before Throw, which needs the settings and the time scale; Throw then
 * frees the object and starts its arc. A contact or the end of the arc leads to Break, which
 * destroys the object and calls the subclass: a grenade hits the units around it once, and a
 * potion leaves a field that hurts them in ticks. The thrower's team travels along, so that sides
 * can still be told apart after he is gone.
 */
#include "skills/weapons/throwables.h"

#include "engine/animation/animator.h"
#include "engine/content/object_template.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/reflection/describe.h"
#include "movement/movers/throw_controller.h"
#include "presentation/audio/global_audio_player.h"
#include "presentation/effects/effects_pools_manger.h"
#include "units/contracts/combat_manager.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

// Degrees in one step on one axis. At 60 steps a second the fastest spin is 600 degrees a second.
constexpr float FastestSpin = 10.0f;
constexpr float SpinStepsPerSecond = 60.0f;

} // namespace

// The settings are kept by address, so they have to outlive the container.
void AbstractThrowableContainer::Init(const AbstractThrowSkillModel& settings, IUnit& receiver,
                                      float startDistance) {
    _settings = &settings;
    _receiver = {receiver, receiver.Team()};
    // Thrown from 10 away with an optimal distance of 5, the scale is 2, and a `flyDuration` of
    // 0.8 becomes 1.6 seconds.
    _timeScale = startDistance / settings.optimalThrowDistance;
}

void AbstractThrowableContainer::Throw(Vec3 point) {
    SetLoose(true);
    for (int index = 0; index < 3; ++index) {
        _torque[index] = Random::Shared().Range(0.0f, FastestSpin);
    }
    thrower->Throw(_settings->heightCurve, _settings->flyDuration * _timeScale,
                   _settings->maxHeight, point, true, [this] { Break(); });
}

void AbstractThrowableContainer::OnLateUpdate() {
    if (_isLoose) {
        Object().Rotate(_torque * SpinStepsPerSecond * Time::Delta());
    } else {
        // Written again at each late update, so that whatever shifted the object in between cannot
        // leave it away from its parent's origin.
        Object().SetLocalPosition({});
    }
}

void AbstractThrowableContainer::OnTriggerEnter(Collider& other) {
    if (_isLoose && !_settings->disableCollisionsDetect &&
        triggerLayers.Contains(other.Object().GetLayer())) {
        Break();
    }
}

// The collider is on only while the container is loose, so it cannot break on something that the
// hand passes through.
void AbstractThrowableContainer::SetLoose(bool isLoose) {
    _isLoose = isLoose;
    Object().Get<Collider>()->SetEnabled(isLoose);
}

void AbstractThrowableContainer::Break() {
    // A contact and the end of the flight can both lead here, and the second must not repeat the
    // effects and the damage.
    if (std::exchange(_isBreak, true)) {
        return;
    }
    // Read before the object is destroyed, as the sound, the effect and the damage need the place
    // afterwards.
    const Vec3 position = Object().Position();
    Object().Destroy();
    GlobalAudioPlayer::PlaySFXAtPosition(breakSound, position);
    _effects->PlayAt(spawnEffect, position);
    BreakContainer(position);
}

void GrenadeContainer::BreakContainer(Vec3 position) {
    const UnitList victims =
        UnitUtils::GetTargetsInSphere(position, splashRadius, {_receiver.unit});
    // A living thrower sends the damage himself. Without him each victim takes the hit directly,
    // and MayHurt leaves out his old team.
    if (_receiver.unit) {
        _receiver.unit->CombatManager().SendDamage(splashDamage, victims);
        return;
    }
    for (const Handle<IUnit>& victim : victims) {
        if (_receiver.MayHurt(*victim)) {
            victim->CombatManager().TakeHit(splashDamage);
        }
    }
}

void PoisonContainer::BreakContainer(Vec3 position) {
    Log::Info("Break potion container");
    field->Instantiate<PoisonField>({.position = position})
        ->Init(poisonSettings, _receiver)
        .StartAttackSequence();
}

PoisonField& PoisonField::Init(const PoisonSettings& settings, const Thrower& receiver) {
    Object().SetParent({});
    Object().SetActive(true);
    _settings = settings;
    _settings.damage.TemporaryData.Inflictor = receiver.unit;
    _receiver = receiver;
    return *this;
}

void PoisonField::StartAttackSequence() {
    // A restart ends the running sequence first, or two of them would hit the same units.
    _attackRoutine.Stop();
    _attackRoutine = StartRoutine(AttackSequence());
}

void PoisonField::Play() {
    Object().SetActive(true);
    Object().Get<BoxCollider>()->SetEnabled(true);
    if (const Handle<Animator> animator = Object().Get<Animator>(); animator && !_isAttacking) {
        animator->SetTrigger(std::string_view(startTrigger));
    }
}

void PoisonField::Stop() {
    if (const Handle<Animator> animator = Object().Get<Animator>()) {
        animator->SetTrigger(std::string_view(stopTrigger));
    } else {
        DestroySelf();
    }
}

void PoisonField::OnTriggerEnter(Collider& other) {
    if (const Handle<IUnit> unit = other.Object().Get<IUnit>()) {
        // A unit that is hit on entering is listed as well, so the next tick can hit it again.
        if (_isAttacking && _settings.instantAttackWhenEnter) {
            TryAttack(unit);
        }
        _units.push_back(unit);
    }
}

void PoisonField::OnTriggerExit(Collider& other) {
    std::erase(_units, other.Object().Get<IUnit>());
}

Routine PoisonField::AttackSequence() {
    _isAttacking = true;
    for (int tick = 0; tick < _settings.attacksCount; ++tick) {
        // Walks a reversed copy, because TryAttack erases from `_units` while the loop runs.
        for (const Handle<IUnit>& unit : UnitList(_units.rbegin(), _units.rend())) {
            TryAttack(unit);
        }
        // With a duration of 2 and 4 attacks the ticks come at 0, 0.5, 1 and 1.5 seconds, and the
        // last wait ends at 2. With no attacks the loop is skipped, and nothing is divided by 0.
        co_await Seconds(_settings.duration / static_cast<float>(_settings.attacksCount));
    }
    co_await NextFrame();
    Object().Get<BoxCollider>()->SetEnabled(false);
    _isAttacking = false;
    Stop();
}

void PoisonField::TryAttack(Handle<IUnit> unit) {
    // The gone and the dead leave the list here, while a unit that may not be hurt stays on it.
    if (!unit || unit->Has(attr::Dead)) {
        std::erase(_units, unit);
    } else if (_receiver.MayHurt(*unit)) {
        unit->CombatManager().TakeHit(_settings.damage);
    }
}

KORVATH_DESCRIBE(AbstractThrowSkillModel) {
    type.Field("throwObject", &Self::throwObject)
        .Field("optimalThrowDistance", &Self::optimalThrowDistance)
        .Field("flyDuration", &Self::flyDuration)
        .Field("maxHeight", &Self::maxHeight)
        .Field("heightCurve", &Self::heightCurve)
        .Field("throwTrigger", &Self::throwTrigger)
        .Field("throwDelay", &Self::throwDelay)
        .Field("disableCollisionsDetect", &Self::disableCollisionsDetect)
        .Field("throwDistance", &Self::throwDistance)
        .Validate([](Self& model) {
            // Init divides by this distance.
            if (model.optimalThrowDistance <= 0.0f) {
                throw std::invalid_argument("optimalThrowDistance must be above 0");
            }
        });
}

KORVATH_DESCRIBE(PoisonSettings) {
    type.Field("instantAttackWhenEnter", &Self::instantAttackWhenEnter)
        .Field("duration", &Self::duration)
        .Field("attacksCount", &Self::attacksCount)
        .Field("damage", &Self::damage);
}

KORVATH_DESCRIBE(AbstractThrowableContainer) {
    type.Field("triggerLayers", &Self::triggerLayers)
        .Field("thrower", &Self::thrower)
        .Field("breakSound", &Self::breakSound)
        .Field("spawnEffect", &Self::spawnEffect)
        .Inject(&Self::Construct);
}

KORVATH_DESCRIBE(GrenadeContainer) {}

KORVATH_DESCRIBE(PoisonContainer) {
    type.Field("field", &Self::field);
}

KORVATH_DESCRIBE(PoisonField) {
    type.Field("startTrigger", &Self::startTrigger)
        .Field("stopTrigger", &Self::stopTrigger)
        .Method("Play", &Self::Play)
        .Method("DestroySelf", &Self::DestroySelf);
}

} // namespace korvath
