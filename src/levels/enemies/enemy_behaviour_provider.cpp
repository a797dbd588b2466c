/*
 * Feeds an enemy's behaviour tree with variables and events. InitBehaviour sets the tree and fills
 * its variables while it is disabled, and StartBehaviour enables it; from then on physics steps
 * ask for a target while there is none. Changes of health and the target's death or revival arrive
 * through watches, which OnDisable drops and OnEnable sets up again.
 */
#include "levels/enemies/enemy_behaviour_provider.h"

#include "engine/behaviour_tree/behaviour_tree.h"
#include "engine/reactive/watch.h"
#include "engine/reflection/describe.h"
#include "levels/enemies/enemy_behaviour_settings.h"
#include "levels/enemies/enemy_controller.h"
#include "metagame/core/assert_utils.h"
#include "units/health/death_handler.h"
#include "units/unit_state/unit_state.h"

namespace korvath {

EnemyController& EnemyBehaviourProvider::Enemy() const {
    return *Object().Get<EnemyController>();
}

bool EnemyBehaviourProvider::HasTree() const {
    return _behaviourTree && _behaviourTree->Tree();
}

// Without a tree the value is dropped, not kept for later, so a tree has to be set first.
template <class T>
void EnemyBehaviourProvider::Write(std::string_view variable, const T& value) {
    if (HasTree()) {
        _behaviourTree->SetVariable(variable, value);
    }
}

void EnemyBehaviourProvider::Send(std::string_view event) {
    if (HasTree()) {
        _behaviourTree->SendEvent(event);
    }
}

void EnemyBehaviourProvider::InitBehaviour(const AssetRef<BehaviourTreeAsset>& tree,
                                           Handle<EnemyController> enemy) {
    AssertUtils::NotNull(tree, "Behaviour tree");
    AssertUtils::NotNull(enemy, "Enemy controller");
    // A component assigned through the described field is kept; the lookup is only the fallback.
    if (!_behaviourTree) {
        _behaviourTree = Object().Get<BehaviourTree>();
    }
    // Stays disabled until StartBehaviour, so the variables are in place before the tree is
    // started.
    _behaviourTree->SetEnabled(false);
    _behaviourTree->SetPauseWhenDisabled(true);
    _behaviourTree->SetTree(tree);
    Write("Unit", enemy);
    Write("UnitObject", Handle<SceneObject>(enemy->Object()));
    UpdateBehaviour(*enemy->BehaviourSettings());
    // Health changes that the watch reported before a tree was set were dropped by Write, so the
    // current value is written here.
    SetHealth(enemy->Unit().State().Health().Value());
}

void EnemyBehaviourProvider::UpdateBehaviour(const EnemyBehaviourSettings& settings) {
    // x is the lower bound and y the upper: a delay of (1, 3) gives WaitMin 1 and WaitMax 3.
    Write("WaitMin", settings.attackDelay.x);
    Write("WaitMax", settings.attackDelay.y);
    Write("AttackIntervalMin", settings.attackInterval.x);
    Write("AttackIntervalMax", settings.attackInterval.y);
    Write("AttacksInARowAvailable", settings.maxAttacksInARow);
    Write("AttackCooldown", settings.attackSeriesCooldown);
}

void EnemyBehaviourProvider::SetHealth(int health) {
    Write("Health", static_cast<float>(health));
}

void EnemyBehaviourProvider::SetPointOfInterest(Vec3 point, Quat rotation) {
    Write("PointOfInterest", point);
    Write("InitialRotation", rotation);
}

void EnemyBehaviourProvider::StartBehaviour() {
    _enabledBehaviour = true;
    _behaviourTree->SetEnabled(true);
}

void EnemyBehaviourProvider::TakeHit() {
    Send("TakeHit");
}

void EnemyBehaviourProvider::SetTactic() {
    // Written before the event, so the tree finds the new tactic when it reacts.
    Write("Tactic", Enemy().Tactic());
    Send("SetTactic");
}

void EnemyBehaviourProvider::UpdateVariables() {
    // A target is kept once found; the controller is asked again only when the handle is empty.
    if (!_target) {
        SetTarget(Enemy().UnitTarget());
    }
}

void EnemyBehaviourProvider::SetTarget(Handle<IUnit> unit) {
    if (!unit) {
        return;
    }
    _target = unit;
    WatchTarget();
    Write("Target", unit);
    Write("TargetObject", Handle<SceneObject>(unit->Transform()));
}

void EnemyBehaviourProvider::WatchTarget() {
    // The events report only later changes, so the present state is written first.
    Write("TargetDead", _target->Has(attr::Dead));
    const IDeathHandler& death = _target->DeathHandler();
    // Drops the subscriptions to a former target, and avoids double ones when the same target is
    // watched again.
    _targetWatch.Clear();
    _targetWatch += death.OnDead().Subscribe([this] { Write("TargetDead", true); });
    _targetWatch += death.OnRevive().Subscribe([this] { Write("TargetDead", false); });
}

void EnemyBehaviourProvider::OnEnable() {
    // OnDisable ended the subscriptions but kept the target. Watching it again also catches up
    // with a death or revival that happened in between.
    if (_target) {
        WatchTarget();
    }
    const Handle<IUnit> unit = Enemy().FindUnit();
    _healthWatch = WatchValue(
        *this, [unit] { return unit->State().Health().Value(); },
        [this](int health) { SetHealth(health); });
}

void EnemyBehaviourProvider::OnDisable() {
    _healthWatch.Reset();
    _targetWatch.Clear();
}

void EnemyBehaviourProvider::OnDestroy() {
    // The component is missing if it was neither assigned nor looked up by InitBehaviour.
    if (_behaviourTree) {
        _behaviourTree->SetEnabled(false);
    }
}

void EnemyBehaviourProvider::OnPhysicsStep() {
    if (_enabledBehaviour) {
        UpdateVariables();
    }
}

KORVATH_DESCRIBE(EnemyBehaviourProvider) {
    type.Field("behaviourTree", &Self::_behaviourTree);
}

// UpdateBehaviour copies only the delay, interval, row and series cooldown fields into the tree.
KORVATH_DESCRIBE(EnemyBehaviourSettings) {
    type.Field("GroupId", &Self::GroupId)
        .Field("behaviour", &Self::behaviour)
        .Field("aggroRange", &Self::aggroRange)
        .Field("attackDelay", &Self::attackDelay)
        .Field("attackInterval", &Self::attackInterval)
        .Field("maxAttacksInARow", &Self::maxAttacksInARow)
        .Field("attackSeriesCooldown", &Self::attackSeriesCooldown)
        .Field("movementTactics", &Self::movementTactics);
}

} // namespace korvath
