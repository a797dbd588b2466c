/*
 * Declares the component that other code uses as a unit. Accessors fall into three groups:
 * injected services, sibling components cached on first use, and objects made later by Initialize
 * or SetSkin. Each group becomes usable at a different moment, so the setup order matters to
 * callers.
 */
#pragma once

#include "metagame/core/ids.h"
#include "units/contracts/damage_object.h"
#include "units/unit.h"
#include "utility/routines/coroutine_runner.h"

namespace korvath {

class IUnitFeedback;

/// The root component of a unit's object. Most of its parts are sibling components, found on first
/// use; the rest come from the unit's own scope.
class AbstractUnit : public CoroutineRunnerComponent, public IUnit, public IDamagable {
public:
    AbstractUnit();
    ~AbstractUnit() override;

    void Construct(IUnitState& state, const IUnitSettings& settings, IUnitEventBus& events,
                   IUnitFeedback& feedback);

    UnitType Team() const override { return _unitType; }
    void SetTeam(UnitType team) override { _unitType = team; }
    bool CanMove() const override { return _canMove; }
    bool CanUseSkill() const override;
    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool active) override;
    const std::string& DeathSound() const override { return _deathSound; }

    IUnitEventBus& Events() const override { return *_events; }
    const IUnitSettings& Settings() const override { return *_settings; }
    IUnitState& State() const override { return *_state; }
    bool HasAnimator() const override { return static_cast<bool>(_animator); }
    // Valid only after SetSkin; check HasAnimator first when that is uncertain.
    IUnitAnimator& Animator() const override { return *_animator; }
    IUnitBody& Body() const override;
    // Comes from the skin, so the handle is empty before the first SetSkin and may be empty after
    // it.
    Handle<IUnitDamageRenderer> DamageRenderer() const override { return _damageRenderer; }
    IObstaclesDetector& Detector() const override;
    ICombatManager& CombatManager() const override;
    IUnitMovement& Movement() const override;
    IUnitStats& Stats() const override;
    IWeaponsManager& Weapons() const override;
    HealthSystem& Health() const override;
    IDeathHandler& DeathHandler() const override;
    Handle<IBlobShadow> Shadow() const override;
    IUnitInput& Input() const override;
    IUnitAttributesState& Attributes() const override;
    SceneObject& Transform() const override { return Object(); }

    void Initialize(const UnitPreset& preset) override;
    void SetSkin(Container& container, const Skin& presetSkin) override;
    void DropLoot() override;
    std::string GetInfo() const override;
    void TakeHit(const DamageObject& damageObject) override;

    void ResetLayer();
    void EnableSkillLayer();

    /// A slot for whoever wants to name this unit. The factory leaves it empty.
    UnitId Id;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Defined in the .cpp file, so it can only be used for accessors that are implemented there.
    template <class Part>
    Part& Sibling(Handle<Part>& cache) const;
    void RecomputeConditions();
    void StopForReaction(IUnitReaction& reaction, SkillStatus status);
    void SetShadowActive(bool active);

    // Read by Initialize, so a later SetTeam does not replace a death handler that already exists.
    UnitType _unitType = UnitType::Player;
    std::string _deathSound;
    bool _isActive = false;
    // Until the first recomputation a unit may move but may not use skills.
    bool _canMove = true;
    bool _canUseSkill = false;

    // These three are borrowed from whoever calls Construct and must outlive their use here. They
    // are null before that call.
    IUnitEventBus* _events = nullptr;
    const IUnitSettings* _settings = nullptr;
    IUnitFeedback* _feedback = nullptr;
    Handle<IUnitState> _state;
    // The one part this class owns outright. It survives repeated calls to Initialize.
    std::unique_ptr<IDeathHandler> _deathHandler;
    Handle<IUnitAnimator> _animator;
    Handle<IUnitDamageRenderer> _damageRenderer;
    // Mutable because the const accessors fill these handles the first time they are asked.
    mutable Handle<IUnitMovement> _movement;
    mutable Handle<IUnitInput> _input;
    mutable Handle<ICombatManager> _combat;
    mutable Handle<IWeaponsManager> _weapons;
    mutable Handle<IUnitStats> _statsStorage;
    // Kept after the shadow leaves the unit's hierarchy, where a search among children would no
    // longer find it.
    mutable Handle<IBlobShadow> _shadow;
    mutable Handle<IUnitBody> _body;
    mutable Handle<IObstaclesDetector> _detector;
    mutable Handle<HealthSystem> _health;
};

/// The class that unit templates carry.
class Unit final : public AbstractUnit {};

} // namespace korvath
