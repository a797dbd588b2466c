/*
 * Ties the decisions of an enemy's behaviour tree to the services and unit parts that carry them
 * out. Settings load the tree, enabling announces the enemy and its bot, and switching the AI on
 * starts the tree. From there SetTactic is the hub: a change of tactic goes to the way-finding,
 * the tree and a freshly drawn movement, which WaitTacticLoop then steps frame by frame. Hits come
 * in through HandleHit, which may rouse allies, return the attack token and end an attack.
 */
#include "levels/enemies/enemy_controller.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/injection/signal_bus.h"
#include "engine/reflection/describe.h"
#include "levels/contracts/game_loop_signals.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/enemies/brain/bots_brain.h"
#include "levels/enemies/enemy_behaviour_provider.h"
#include "levels/enemies/enemy_behaviour_settings.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/health/death_handler.h"
#include "units/unit_events.h"
#include "units/unit_utils.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

void EnemyController::Construct(SignalBus& signalBus, IActiveEnemyProvider& enemyProvider,
                                IBotsBrainProvider& brainProvider,
                                IConfigProviderService& configProviderService) {
    _signalBus = signalBus;
    _enemyProvider = enemyProvider;
    _brainProvider = brainProvider;
    _configProviderService = configProviderService;
    // The bot needs the brain provider, and OnEnable dereferences the bot, so injection has to
    // come before the first enable.
    _bot = std::make_unique<korvath::Bot>(brainProvider, *this);
}

void EnemyController::OnEnable() {
    _whileEnabled += Unit().DeathHandler().OnDead().Subscribe([this] { _bot->ForceReturnToken(); });
    // A change of game state registers the bot again with whichever brain is current at that
    // moment, but only while the AI is on.
    _whileEnabled += _signalBus->Subscribe<GameLoopSetStateSignal>([this] {
        if (_enableAI) {
            _brainProvider->Current().RegisterBot(*_bot);
        }
    });
    _brainProvider->Current().RegisterBot(*_bot);
    // Without settings the bot is registered, but the enemy is not activated with the provider and
    // doesn't react to hits. The check runs only here, so settings have to be in place before the
    // object is enabled.
    if (!_behaviourSettings) {
        return;
    }
    _enemyProvider->ActivateEnemy(this);
    _whileEnabled += Unit().Events().Subscribe<TakeDamageSignal>(
        [this](const TakeDamageSignal& signal) { HandleHit(signal); });
    _whileEnabled += Unit().CombatManager().ReactionSwitchState().Subscribe(
        [this](IUnitReaction&, SkillStatus status) {
            // A reaction that starts running drops the movement between attacks at once;
            // CanEnemyMove then keeps it from resuming while a reaction is active.
            if (status == SkillStatus::Running) {
                _movementStateMachine.SetState(nullptr);
            }
        });
}

void EnemyController::OnDisable() {
    _whileEnabled.Clear();
    // At shutdown the services may go first.
    if (_enemyProvider && _brainProvider) {
        _movementStateMachine.SetState(nullptr);
        _enemyProvider->DisableEnemy(this);
        _brainProvider->Current().RemoveBot(*_bot);
    }
}

void EnemyController::OnUpdate() {
    if (!_enableAI) {
        Unit().Movement().StopMove();
    }
}

void EnemyController::SetSettings(const EnemyBehaviourSettings* settings) {
    if (!settings) {
        return;
    }
    // Only the pointer is kept, so the settings must outlive their use here, whereas the group id
    // is copied.
    _behaviourSettings = settings;
    _groupId = settings->GroupId;
    BehaviourProvider().InitBehaviour(settings->behaviour, this);
}

void EnemyController::UpdateBehaviourSettings(const EnemyBehaviourSettings& settings) {
    _behaviourSettings = &settings;
    BehaviourProvider().UpdateBehaviour(settings);
}

void EnemyController::SetBehaviour(const IUnitBehaviourSettings& settings) {
    // Casting to a reference throws std::bad_cast for settings of another kind, so SetSettings
    // gets no null from here.
    SetSettings(&dynamic_cast<const EnemyBehaviourSettings&>(settings));
}

void EnemyController::UpdateBehaviour(const IUnitBehaviourSettings& settings) {
    UpdateBehaviourSettings(dynamic_cast<const EnemyBehaviourSettings&>(settings));
}

const IUnitBehaviourSettings* EnemyController::Behaviour() const {
    return _behaviourSettings;
}

EnemyBehaviourProvider& EnemyController::BehaviourProvider() const {
    return *Object().Get<EnemyBehaviourProvider>();
}

float EnemyController::AggroRange() const {
    return _behaviourSettings ? _behaviourSettings->aggroRange : 0.0f;
}

void EnemyController::SetEnableAI(bool enable) {
    _enableAI = enable;
    Unit().SetIsActive(enable);
    // Switching off leaves the tree alone: OnUpdate stops the unit and WaitTacticLoop drops the
    // movement. Switching on draws a movement for the present tactic before the tree starts.
    if (enable && _behaviourSettings) {
        SetRandomMovementTactic();
        BehaviourProvider().StartBehaviour();
    }
}

void EnemyController::SetTactic(EnemyTactic tactic) {
    // The rules compare the new tactic with the old one, so they run before _enemyTactic changes.
    // They also run for an unchanged tactic, as do the animator and the way-finding: _enemyTactic
    // begins as Spawning, so a first SetTactic(Spawning) returns early below, yet still needs its
    // layer, attribute and spawn zone.
    ApplySpawningRules(tactic);
    Unit().Animator().SetAnimatorBool("IsRelaxed", tactic == EnemyTactic::SearchingForTarget);
    EnemyMovement().SetTactic(tactic);
    if (tactic == _enemyTactic) {
        return;
    }
    _enemyTactic = tactic;
    // The new tactic is stored by now because the provider passes on the one this controller
    // holds, and DrawMovementConfig chooses by it.
    BehaviourProvider().UpdateVariables();
    BehaviourProvider().SetTactic();
    SetRandomMovementTactic();
}

// Going from Spawning to Wait undoes the layer and the attribute; going from Wait to Attack
// touches neither.
void EnemyController::ApplySpawningRules(EnemyTactic next) {
    IUnit& unit = Unit();
    if (next == EnemyTactic::Spawning) {
        UnitUtils::UseTransparentLayer(unit.Body());
        unit.Attributes().TryApply(attr::Spawning);
    } else if (_enemyTactic == EnemyTactic::Spawning) {
        unit.Attributes().TryRemove(attr::Spawning);
        UnitUtils::RestoreLayer(unit.Body(), UnitType::Enemy);
    }
}

Handle<IUnit> EnemyController::UnitTarget() const {
    const UnitList targets = Unit().CombatManager().EnemyAround();
    return targets.empty() ? nullptr : targets.front();
}

Handle<SceneObject> EnemyController::Target() const {
    const Handle<IUnit> target = UnitTarget();
    return target ? &target->Transform() : nullptr;
}

IEnemyMovement& EnemyController::EnemyMovement() {
    if (!_movement) {
        _movement = std::make_unique<NavMeshMovement>(*this, *_enemyProvider);
    }
    return *_movement;
}

std::string EnemyController::CurrentMoveTactic() const {
    const IMovementTactic* tactic = MoveTactic().Get();
    return tactic ? ReadableName(typeid(*tactic)) : "StateMachineEmpty";
}

bool EnemyController::CanEnemyMove() const {
    // Asked by every enemy in every frame; a layer keeps its number once it is named.
    static const Layer enemyLayer = UnitUtils::EnemyLayer();
    return _enableAI && Object().GetLayer() == enemyLayer && Unit().CanMove() &&
           !Unit().CombatManager().ReactionManager().HasActive();
}

void EnemyController::WaitTacticLoop() {
    if (!CanEnemyMove() || !Object().IsActiveInHierarchy()) {
        _movementStateMachine.SetState(nullptr);
        return;
    }
    // A finished movement is replaced before the step, so the new one already gets this frame's
    // time.
    if (_movementStateMachine.CurrentStateComplete()) {
        SetRandomMovementTactic();
    }
    _movementStateMachine.Update(Time::Delta());
}

void EnemyController::SetRandomMovementTactic() {
    _movementStateMachine.SetState(_movementTacticsFactory.Build(DrawMovementConfig()));
}

const IMovementTacticConfig* EnemyController::DrawMovementConfig() const {
    if (!_behaviourSettings || !_configProviderService) {
        return nullptr;
    }
    const EnemyMovementTacticSettings& tactics = _behaviourSettings->movementTactics;
    switch (_enemyTactic) {
    case EnemyTactic::Wait:
        return &tactics.GetRandomWaitTactic(*_configProviderService);
    case EnemyTactic::ReadyToAttack:
        return &tactics.GetRandomReadyForAttackTactic(*_configProviderService);
    case EnemyTactic::LookAround:
        return &tactics.GetIdleTactic(*_configProviderService);
    default:
        return nullptr;
    }
}

void EnemyController::MoveToSpawnPosition(Vec3 pointOfInterest, Quat rotation) {
    BehaviourProvider().SetPointOfInterest(pointOfInterest, rotation);
}

void EnemyController::MoveToDirection(Vec3 direction, bool isRun) {
    if (Unit().CanMove()) {
        Unit().Movement().Move(OnGround(direction), isRun);
    } else {
        Unit().Movement().Move({}, false);
    }
}

void EnemyController::HandleHit(const TakeDamageSignal& signal) {
    // Zero means no limit of distance, so a hit on one relaxed enemy rouses all its relaxed
    // allies.
    if (_enemyTactic == EnemyTactic::SearchingForTarget) {
        NotifyAllies(0.0f);
    }
    if (signal.IsInterrupt) {
        InterruptByHit();
    }
}

void EnemyController::NotifyAllies(float radius) {
    for (const Handle<IUnit>& ally : Unit().CombatManager().Allies()) {
        // With a radius of 5, an ally 7 away is too far; with 0 the distance isn't measured and
        // nobody is.
        const bool tooFar = radius > 0.0f && Distance(ally->Position(), Unit().Position()) > radius;
        const Handle<EnemyController> controller = ally->Transform().Get<EnemyController>();
        // Allies that are past searching keep their tactic, so one in mid-attack isn't thrown back
        // to TargetFound. SetTactic doesn't call NotifyAllies, so the alarm doesn't spread from
        // ally to ally here.
        if (!tooFar && controller != this &&
            controller->Tactic() == EnemyTactic::SearchingForTarget) {
            controller->SetTactic(EnemyTactic::TargetFound);
        }
    }
}

void EnemyController::InterruptByHit() {
    // The token goes back before the tactic can return to ReadyToAttack, the one in which a token
    // is given.
    _bot->TryReturnToken();
    if (!Unit().Has(attr::CanAutoMeleeBlock)) {
        BehaviourProvider().TakeHit();
    }
    if (_enemyTactic == EnemyTactic::Attack) {
        SetTactic(EnemyTactic::ReadyToAttack);
    }
}

void EnemyController::ShowAlertView() {
    _signalBus->Fire(
        ShowEnemyAlertSignal{Object().Name(), Unit().Animator().GetBone(HumanoidBone::Head)});
}

KORVATH_ENUM(EnemyTactic, Spawning, Wait, ReadyToAttack, Attack, SearchingForTarget, TargetFound,
             TargetLost, LookAround, BackToSpawnPoint);

KORVATH_DESCRIBE(EnemyController) {
    type.Property("Tactic", &Self::Tactic)
        .Property("CurrentMoveTactic", &Self::CurrentMoveTactic)
        .Method("NotifyAllies", &Self::NotifyAllies)
        .Method("AggroRange", &Self::AggroRange)
        .Inject(&Self::Construct);
}

} // namespace korvath
