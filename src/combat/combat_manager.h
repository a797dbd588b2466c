/*
 * Declares the component through which a unit fights, with the hero's and the enemies' variants at
 * the end. The base class owns the managers and the damage handler and sender, while the variants
 * only answer who is around them. Most calls need Build to have run, but the two events can be
 * subscribed to earlier.
 */
#pragma once

#include "units/contracts/combat_manager.h"

namespace korvath {

class ICombatMessagesReceiver;

/// The hero's and the enemies' differ only in whom they count as friend and foe.
class CombatManager : public UnitComponent, public ICombatManager {
public:
    CombatManager();
    ~CombatManager() override;

    // Only the addresses are kept, so both objects must outlive this one.
    void Construct(ICombatMessagesReceiver& messagesReceiver, ICombatants& combatants);

    const Event<>& OnBuildComplete() const final { return _onBuildComplete; }
    // Build sets the task manager last of the five, so on a first build this turns true only once
    // the others are in place.
    bool IsBuilt() const final { return _taskManager != nullptr; }
    IActiveSkillsManager& ActiveSkills() const final;
    IPassiveSkillsManager& PassiveSkills() const final;
    IUnitReactionManager& ReactionManager() const final;
    ICounterReactionsManager& CounterReactions() const final;
    ISkillTaskManager& SkillTaskManager() const final;
    const Event<IUnitReaction&, SkillStatus>& ReactionSwitchState() const final {
        return _reactionSwitchState;
    }

    void SetDamageHandler(Owned<UnitDamageHandler> handler) final;
    void SetDamageSender(Owned<UnitDamageSender> sender) final;
    void Build(Owned<IUnitReactionManager> reactionManager,
               Owned<IActiveSkillsManager> activeSkills, Owned<IPassiveSkillsManager> passiveSkills,
               Owned<ICounterReactionsManager> counterReactions,
               Owned<ISkillTaskManager> taskManager) final;
    void Initialize() final;
    /// Drops every skill.
    void Reset();

    void TakeHit(const DamageObject& receivedDamage) final;
    void SendDamage(const DamageObject& damage, const UnitList& units) final;
    UnitList TrySendDamage(const DamageObject& dmg) final;
    UnitList TrySendDamage(const DamageObject& dmg, Vec3 position) final;
    bool CanInterrupt(int priority) final;
    void StartReactions(const ReactionSequence& reactionsData) final;

protected:
    // The hero's active enemies, without null handles and those dying or dead. The list is not
    // filtered for the unit that asks.
    UnitList LivingEnemies() const;

    ICombatants* _combatants = nullptr;

private:
    void OnPhysicsStep() override;
    void OnDestroy() override;
    void RequireBuilt() const;
    void StopEverything();

    ICombatMessagesReceiver* _messagesReceiver = nullptr;
    Event<> _onBuildComplete;
    Event<IUnitReaction&, SkillStatus> _reactionSwitchState;
    Owned<ISkillTaskManager> _taskManager;
    Owned<IActiveSkillsManager> _activeSkills;
    Owned<IPassiveSkillsManager> _passiveSkills;
    Owned<ICounterReactionsManager> _counterReactions;
    Owned<UnitDamageHandler> _damageHandler;
    Owned<UnitDamageSender> _damageSender;
    Owned<IUnitReactionManager> _reactionManager;
    // Declared after the reaction manager and so destroyed before it: the subscription ends while
    // the manager it was made on still exists.
    Subscription _reactionStates;
    LayerMask _hitLayers;
};

// For the hero, the active enemies are the foes, and there are no allies.
class PlayerCombatManager final : public CombatManager {
public:
    UnitList EnemyAround() const override { return LivingEnemies(); }
    UnitList Allies() const override { return {}; }
};

// For an enemy the same list gives its allies. Its targets are returned as the combatants report
// them, without the filter for the living.
class EnemyCombatManager final : public CombatManager {
public:
    UnitList EnemyAround() const override { return _combatants->EnemyTargets(); }
    UnitList Allies() const override { return LivingEnemies(); }
};

} // namespace korvath
