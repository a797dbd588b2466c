#pragma once

#include "engine/core/event.h"
#include "engine/core/owned.h"
#include "units/contracts/unit_reaction.h"
#include "units/unit.h"

namespace korvath {

class IActiveSkillsManager;
class ICounterReactionsManager;
class IPassiveSkillsManager;
class ISkillTaskManager;
class UnitDamageHandler;
class UnitDamageSender;
struct DamageObject;

/// A unit's single door for combat. The managers exist from the first Build on. The hero's are
/// replaced at every level start and skill purchase: do not keep them, or listen to
/// OnBuildComplete.
class ICombatManager : public virtual Tracked {
public:
    virtual const Event<>& OnBuildComplete() const = 0;
    virtual bool IsBuilt() const = 0;
    virtual IActiveSkillsManager& ActiveSkills() const = 0;
    virtual IPassiveSkillsManager& PassiveSkills() const = 0;
    virtual IUnitReactionManager& ReactionManager() const = 0;
    virtual ICounterReactionsManager& CounterReactions() const = 0;
    virtual ISkillTaskManager& SkillTaskManager() const = 0;
    /// The status changes of whichever reaction manager is current; listeners survive a rebuild.
    virtual const Event<IUnitReaction&, SkillStatus>& ReactionSwitchState() const = 0;

    /// The unit's living opponents, near or far.
    virtual UnitList EnemyAround() const = 0;
    /// An enemy's living team, itself included. The hero has none.
    virtual UnitList Allies() const = 0;

    virtual void SetDamageHandler(Owned<UnitDamageHandler> handler) = 0;
    virtual void SetDamageSender(Owned<UnitDamageSender> sender) = 0;
    virtual void Build(Owned<IUnitReactionManager> reactionManager,
                       Owned<IActiveSkillsManager> activeSkills,
                       Owned<IPassiveSkillsManager> passiveSkills,
                       Owned<ICounterReactionsManager> counterReactions,
                       Owned<ISkillTaskManager> taskManager) = 0;
    virtual void Initialize() = 0;

    virtual void TakeHit(const DamageObject& receivedDamage) = 0;
    /// Hits targets that the caller has found.
    virtual void SendDamage(const DamageObject& damage, const UnitList& units) = 0;
    /// Hits whatever is in the attack's box, and returns the units found there.
    virtual UnitList TrySendDamage(const DamageObject& dmg) = 0;
    virtual UnitList TrySendDamage(const DamageObject& dmg, Vec3 position) = 0;
    /// Interrupts the running skill if `priority` allows; true when none runs afterwards.
    virtual bool CanInterrupt(int priority) = 0;
    virtual void StartReactions(const ReactionSequence& reactionsData) = 0;
};

/// Who is in the fight. The level knows.
class ICombatants {
public:
    virtual ~ICombatants() = default;
    /// The units of all active enemies, dying ones included.
    virtual UnitList ActiveEnemies() const = 0;
    /// Whom the enemies are after.
    virtual UnitList EnemyTargets() const = 0;
};

/// The cost of an ultimate.
class IAttackPowerConfiguration {
public:
    virtual ~IAttackPowerConfiguration() = default;
    /// 0 under the unlimited-power cheat.
    virtual int AttackPowerForUltimate() const = 0;
};

} // namespace korvath
