#pragma once

#include "engine/reflection/reflected.h"
#include "levels/enemies/brain/bot.h"
#include "levels/enemies/nav_mesh_movement.h"
#include "levels/enemies/tactics/movement_tactic.h"
#include "units/contracts/unit_brain.h"
#include "units/unit.h"

namespace korvath {

class EnemyBehaviourProvider;
class IConfigProviderService;
class SignalBus;
struct EnemyBehaviourSettings;
struct TakeDamageSignal;

/// An enemy's mind, short of the decisions, which its behaviour tree makes: its tactic, its link to
/// the bots brain, its way-finding and its movement between attacks.
///
/// Its object also needs an EnemyBehaviourProvider and a BehaviourTree.
class EnemyController final : public UnitComponent, public IUnitBrain {
public:
    /// Loads their tree. Null is ignored; an enemy without settings never thinks.
    void SetSettings(const EnemyBehaviourSettings* settings);
    /// Changes the numbers, and neither the tree nor the group.
    void UpdateBehaviourSettings(const EnemyBehaviourSettings& settings);
    const EnemyBehaviourSettings* BehaviourSettings() const { return _behaviourSettings; }
    EnemyBehaviourProvider& BehaviourProvider() const;
    const BotGroupId& GroupId() const { return _groupId; }
    float AggroRange() const;
    IBot& Bot() const { return *_bot; }

    /// While it is off the enemy stands still and gets no token, though its tree keeps its place.
    bool EnableAI() const { return _enableAI; }
    void SetEnableAI(bool enable);
    EnemyTactic Tactic() const { return _enemyTactic; }
    void SetTactic(EnemyTactic tactic);
    Handle<IUnit> UnitTarget() const override;
    Handle<SceneObject> Target() const;

    IEnemyMovement& EnemyMovement();
    Handle<IMovementTactic> MoveTactic() const { return _movementStateMachine.CurrentTactic(); }
    /// The name of its class, for inspection.
    std::string CurrentMoveTactic() const;
    bool CanEnemyMove() const;
    /// One step of the movement between attacks.
    void WaitTacticLoop();
    /// Tells the tree where the enemy belongs.
    void MoveToSpawnPosition(Vec3 pointOfInterest, Quat rotation);
    void MoveToDirection(Vec3 direction, bool isRun);

    void HandleHit(const TakeDamageSignal& signal);
    /// Rouses the relaxed allies within `radius`, or all of them when it is not positive.
    void NotifyAllies(float radius);
    void InterruptByHit();
    void ShowAlertView();

    void SetBehaviour(const IUnitBehaviourSettings& settings) override;
    void UpdateBehaviour(const IUnitBehaviourSettings& settings) override;
    const IUnitBehaviourSettings* Behaviour() const override;
    void SetAiEnabled(bool enabled) override { SetEnableAI(enabled); }

private:
    KORVATH_REFLECTED;

    void Construct(SignalBus& signalBus, IActiveEnemyProvider& enemyProvider,
                   IBotsBrainProvider& brainProvider,
                   IConfigProviderService& configProviderService);
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void ApplySpawningRules(EnemyTactic next);
    void SetRandomMovementTactic();
    const IMovementTacticConfig* DrawMovementConfig() const;

    Handle<SignalBus> _signalBus;
    Handle<IActiveEnemyProvider> _enemyProvider;
    Handle<IBotsBrainProvider> _brainProvider;
    Handle<IConfigProviderService> _configProviderService;

    const EnemyBehaviourSettings* _behaviourSettings = nullptr;
    BotGroupId _groupId;
    bool _enableAI = false;
    EnemyTactic _enemyTactic = EnemyTactic::Spawning;
    std::unique_ptr<IBot> _bot;
    std::unique_ptr<IEnemyMovement> _movement;
    MovementTacticFactory _movementTacticsFactory{*this};
    MovementTacticStateMachine _movementStateMachine;
    Subscriptions _whileEnabled;
};

} // namespace korvath
