#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/reflection/reflected.h"
#include "units/contracts/damage_object.h"
#include "units/contracts/skill_models.h"
#include "units/unit.h"

namespace korvath {

// Things that are thrown and break where they land. They outlive their thrower and their target.

class Animator;
class EffectsPoolsManger;
class ThrowController;

struct AbstractThrowSkillModel : ActiveSkillModel {
    TemplateRef throwObject;           ///< Its root has the container.
    float optimalThrowDistance = 1.0f; ///< The distance that takes `flyDuration` seconds.
    float flyDuration = 0.0f;
    float maxHeight = 0.0f;
    Curve heightCurve;
    AnimatorTriggerInfo throwTrigger;
    float throwDelay = 0.0f;              ///< Seconds for which a potion is held first.
    bool disableCollisionsDetect = false; ///< Only the end of the flight breaks it.
    float throwDistance = 5.0f;           ///< How far ahead it goes once the target is gone.
};

struct PoisonSettings {
    bool instantAttackWhenEnter = false;
    float duration = 2.0f; ///< Seconds, over which the attacks are spread evenly.
    int attacksCount = 4;
    DamageObject damage;
};

/// Who threw something. It remembers his side after he is gone.
struct Thrower {
    Handle<IUnit> unit;
    UnitType team = UnitType::Enemy;

    /// While he exists, the victim's own damage chain tells friend from foe.
    bool MayHurt(const IUnit& victim) const { return unit || victim.Team() != team; }
};

/// Sticks to the hand until it is thrown, then tumbles along an arc and breaks, once.
class AbstractThrowableContainer : public Component, public ITriggerListener {
public:
    void Construct(EffectsPoolsManger& effects) { _effects = &effects; }
    /// The flight takes as long as one over `startDistance` would.
    void Init(const AbstractThrowSkillModel& settings, IUnit& receiver, float startDistance);
    void Throw(Vec3 point);
    bool IsBreak() const { return _isBreak; }

    LayerMask triggerLayers; ///< Touching one of these breaks it.
    Handle<ThrowController> thrower;
    SoundKey breakSound;
    std::string spawnEffect; ///< Shown where it breaks.

protected:
    virtual void BreakContainer(Vec3 position) = 0;

    Thrower _receiver;

private:
    void OnCreate() override { SetLoose(false); }
    void OnLateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void SetLoose(bool isLoose);
    void Break();

    EffectsPoolsManger* _effects = nullptr;
    const AbstractThrowSkillModel* _settings = nullptr;
    float _timeScale = 1.0f;
    Vec3 _torque; ///< Degrees in a sixtieth of a second.
    bool _isLoose = false;
    bool _isBreak = false;
};

class GrenadeContainer final : public AbstractThrowableContainer {
public:
    float splashRadius = 0.0f;
    DamageObject splashDamage;

private:
    void BreakContainer(Vec3 position) override;
};

class PoisonContainer final : public AbstractThrowableContainer {
public:
    TemplateRef field;
    PoisonSettings poisonSettings;

private:
    void BreakContainer(Vec3 position) override;
};

/// Hurts the units in its object's trigger box a number of times. Deactivating it destroys it.
class PoisonField final : public Component, public ITriggerListener {
public:
    PoisonField& Init(const PoisonSettings& settings, const Thrower& receiver);
    void StartAttackSequence();
    void Play();
    /// With an animator, its stop clip is to call DestroySelf.
    void Stop();
    void DestroySelf() { Object().SetActive(false); }

    std::string startTrigger;
    std::string stopTrigger;

private:
    void OnDisable() override { Object().Destroy(); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    Routine AttackSequence();
    void TryAttack(Handle<IUnit> unit);

    PoisonSettings _settings;
    Thrower _receiver;
    UnitList _units;
    bool _isAttacking = false;
    RoutineHandle _attackRoutine;
};

} // namespace korvath
