/*
 * Ties the parts of a unit together: it finds sibling components on demand, builds the death
 * handler, swaps skins and passes hits on to combat. Construct must run first, since it supplies
 * the state, settings and feedback that the rest relies on. Initialize then applies a preset, and
 * SetSkin attaches the visible body with its animator. Whether the unit may move or use skills is
 * cached and recomputed when its attributes change.
 */
#include "units/abstract_unit.h"

#include "engine/content/object_template.h"
#include "engine/reflection/describe.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/contracts/unit_presentation.h"
#include "units/contracts/weapons_manager.h"
#include "units/factory/unit_preset.h"
#include "units/factory/unit_settings.h"
#include "units/health/death_handler.h"
#include "units/health/health_system.h"
#include "units/health/loot_dropper.h"
#include "units/health/unit_damage_renderer.h"
#include "units/stats/unit_stats.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

#include <fmt/format.h>

namespace korvath {
namespace {

std::string Describe(Vec3 vector) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", vector.x, vector.y, vector.z);
}

} // namespace

AbstractUnit::AbstractUnit() = default;
// Defined where death_handler.h is included, because deleting the owned handler through unique_ptr
// needs its complete type.
AbstractUnit::~AbstractUnit() = default;

void AbstractUnit::Construct(IUnitState& state, const IUnitSettings& settings,
                             IUnitEventBus& events, IUnitFeedback& feedback) {
    _state = state;
    _settings = &settings;
    _events = &events;
    _feedback = &feedback;
    // Attributes() reads the state, so this has to follow the assignments above. The conditions
    // also need the settings.
    Attributes().OnAttributesChanged().Add(this, &AbstractUnit::RecomputeConditions);
}

// Returns the cached component, or looks it up on this object when the handle is empty. The
// component must exist, as the result is dereferenced without a check.
template <class Part>
Part& AbstractUnit::Sibling(Handle<Part>& cache) const {
    if (Part* part = cache.Get()) {
        return *part;
    }
    cache = Object().Get<Part>();
    return *cache;
}

IUnitBody& AbstractUnit::Body() const {
    return Sibling(_body);
}
IObstaclesDetector& AbstractUnit::Detector() const {
    return Sibling(_detector);
}
ICombatManager& AbstractUnit::CombatManager() const {
    return Sibling(_combat);
}
IUnitMovement& AbstractUnit::Movement() const {
    return Sibling(_movement);
}
IUnitStats& AbstractUnit::Stats() const {
    return Sibling(_statsStorage);
}
IWeaponsManager& AbstractUnit::Weapons() const {
    return Sibling(_weapons);
}
HealthSystem& AbstractUnit::Health() const {
    return Sibling(_health);
}
IUnitInput& AbstractUnit::Input() const {
    return Sibling(_input);
}
// The handler is created in Initialize, so this must not be called earlier.
IDeathHandler& AbstractUnit::DeathHandler() const {
    return *Handle(_deathHandler.get());
}
IUnitAttributesState& AbstractUnit::Attributes() const {
    return _state->Attributes();
}

// Inactive children are searched too, because SetShadowActive may have switched the shadow off. A
// unit may have no shadow: the handle then stays empty, and the next call searches again.
Handle<IBlobShadow> AbstractUnit::Shadow() const {
    if (!_shadow) {
        _shadow = Object().GetInChildren<IBlobShadow>(Inactive::Include);
    }
    return _shadow;
}

// An active reaction blocks skills even when the cached condition allows them. IsBuilt is tested
// first, so the reaction manager is not touched before combat is built.
bool AbstractUnit::CanUseSkill() const {
    return _canUseSkill &&
           !(CombatManager().IsBuilt() && CombatManager().ReactionManager().HasActive());
}

// Before combat is built only the flag is stored. Deactivating starts nothing and leaves the
// cached conditions alone.
void AbstractUnit::SetIsActive(bool active) {
    _isActive = active;
    if (active && CombatManager().IsBuilt()) {
        CombatManager().SkillTaskManager().Initialize();
        RecomputeConditions();
    }
}

// The team must be set beforehand, because it selects the death handler and the bot attribute.
// Preset sizes are offsets from normal scale: 0.25 on an axis gives 1.25, and zero leaves it at 1.
void AbstractUnit::Initialize(const UnitPreset& preset) {
    Object().SetLocalScale(Vec3(1.0f) + preset.skinSize);
    if (const Handle<IBlobShadow> shadow = Shadow()) {
        shadow->Transform().SetLocalScale(Vec3(1.0f) + preset.shadowSize);
    }
    Movement().SetSettings(preset.movement);
    CombatManager().Initialize();
    for (const AssetRef<WeaponPreset>& weapon : preset.weapons) {
        Weapons().EquipPresetWeapon(weapon);
    }
    // The handler is kept when the hero is initialised again, so that its listeners stay.
    if (_deathHandler) {
        // A reused handler may still have a death request pending from before, so it is told to
        // stop.
        _deathHandler->StopDeathRequest();
    } else if (_unitType == UnitType::Enemy) {
        _deathHandler = std::make_unique<EnemyDeathHandler>(*this);
    } else {
        _deathHandler = std::make_unique<PlayerDeathHandler>(*this, *_feedback);
    }
    _deathSound = preset.deathSound;
    // Stands outside the branch above so that an enemy with a kept handler is marked as well.
    if (_unitType == UnitType::Enemy) {
        Attributes().TryApply(attr::IsBot);
    }
}

// Replaces the current skin, if there is one, with a new instance parented to this unit.
// References to the old animator or damage renderer must not be kept across this call.
void AbstractUnit::SetSkin(Container& container, const Skin& presetSkin) {
    const auto& reactionSwitchState = CombatManager().ReactionSwitchState();
    if (_animator) {
        // The listener is removed while the old animator still exists; otherwise the event would
        // keep an entry for a destroyed object.
        reactionSwitchState.Remove(_animator.Get(), &IUnitAnimator::UnitReactionStateChanged);
        _animator->SkinTransform().Destroy();
    }
    _animator =
        presetSkin.skin->Instantiate<IUnitAnimator>({.parent = Object(), .container = &container});
    SceneObject& skin = _animator->SkinTransform();
    skin.SetLocalRotation({});
    // A negative index keeps whatever the template shows by default.
    if (presetSkin.skinIndex >= 0) {
        _animator->SelectSkin(presetSkin.skinIndex);
    }
    reactionSwitchState.Add(_animator.Get(), &IUnitAnimator::UnitReactionStateChanged);
    _damageRenderer = skin.Get<IUnitDamageRenderer>();
}

// Loot goes to whoever dealt the last hit. Without an inflictor nothing is dropped.
void AbstractUnit::DropLoot() {
    if (const Handle<IUnit> inflictor = Stats().LastHit.damage.TemporaryData.Inflictor) {
        Object().Get<LootDropper>()->Drop(inflictor->Transform());
    }
}

// Builds a multi-line text dump of the unit. It reads combat, movement and body, so those
// components must be present.
std::string AbstractUnit::GetInfo() const {
    const IUnitState& state = State();
    std::string info = fmt::format("Position: {}\nVelocity: {}\n", Describe(Position()),
                                   Describe(Body().Velocity()));
    info += fmt::format("State:\n--IsClimbing: {}\n--IsMoving: {}\n--IsSitting: {}\n--IsOnGround: "
                        "{}\n--IsWallRunning: {}\n",
                        state.IsClimbing(), state.IsMoving(), state.IsSitting(), state.IsOnGround(),
                        state.IsWallRunning());
    info += "Attributes:\n";
    for (const UnitAttribute attribute : Attributes().Attributes()) {
        info += fmt::format("--{}\n", attribute.Name());
    }
    info += fmt::format("Movement:\n--CurrentMoveTactic: {}\nActiveSkill:\n",
                        Movement().CurrentMoveTactic());
    for (const Handle<IActiveSkill>& skill : CombatManager().ActiveSkills().AllSkills()) {
        info += fmt::format("--{}: {}\n", skill->Id(), ToString(skill->Status()));
    }
    info += "ActiveReactions:\n";
    for (const Handle<IUnitReaction>& reaction :
         CombatManager().ReactionManager().ActiveReactions()) {
        info += fmt::format("--{}: {}\n", reaction->TypeName(), ToString(reaction->Status()));
    }
    return info;
}

void AbstractUnit::TakeHit(const DamageObject& damageObject) {
    CombatManager().TakeHit(damageObject);
}

void AbstractUnit::ResetLayer() {
    UnitUtils::RestoreLayer(*this);
}

void AbstractUnit::EnableSkillLayer() {
    UnitUtils::UseSkillLayer(Body());
}

void AbstractUnit::OnEnable() {
    SetShadowActive(true);
    CombatManager().ReactionSwitchState().Add(this, &AbstractUnit::StopForReaction);
}

void AbstractUnit::OnStart() {
    CombatManager().SkillTaskManager().Initialize();
    if (const Handle<IBlobShadow> shadow = Shadow()) {
        // Detached from the unit, the shadow no longer follows its transform. It is also no longer
        // a child, so later calls depend on the cached handle.
        shadow->Transform().SetParent({});
    }
}

void AbstractUnit::OnDisable() {
    SetShadowActive(false);
    CombatManager().ReactionSwitchState().Remove(this, &AbstractUnit::StopForReaction);
}

// A detached shadow is not destroyed along with the unit, so it is removed here. The cached handle
// is used directly to avoid a search during teardown.
void AbstractUnit::OnDestroy() {
    if (_shadow) {
        _shadow->Transform().Destroy();
    }
}

// Conditions are evaluated here and not on each query, so CanMove and CanUseSkill return the
// result of the latest run.
void AbstractUnit::RecomputeConditions() {
    _canMove = _settings->CanMove().IsPassed(*this);
    _canUseSkill = _settings->CanRunSkill().IsPassed(*this);
}

// Only the change to Running halts movement; other statuses are ignored.
void AbstractUnit::StopForReaction(IUnitReaction&, SkillStatus status) {
    if (status == SkillStatus::Running) {
        Movement().StopMove();
    }
}

void AbstractUnit::SetShadowActive(bool active) {
    if (const Handle<IBlobShadow> shadow = Shadow()) {
        shadow->Transform().SetActive(active);
    }
}

KORVATH_DESCRIBE(Unit) {
    type.Inject(&Self::Construct);
}

} // namespace korvath
