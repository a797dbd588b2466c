/*
 * Carries one unit's part in a fight: it finds what a blow touches, passes outgoing damage to the
 * unit's sender and hands incoming hits to its handler. The skill, reaction, counter and task
 * managers arrive together in Build, and until then the accessors, TakeHit and SendDamage throw.
 * Initialize comes after Build, because it starts the skill and task managers only when they
 * exist; it also picks the hit layers that TrySendDamage searches. Build and OnDestroy share
 * StopEverything, so skills and reactions are stopped before their managers are replaced or the
 * unit goes.
 */
#include "combat/combat_manager.h"

#include "combat/damage/damage_handler.h"
#include "combat/damage/damage_sender.h"
#include "combat/damage/damage_view_utility.h"
#include "combat/messages/combat_messages.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "units/body/unit_body.h"
#include "units/contracts/skill_managers.h"

namespace korvath {
namespace {

/// No blow reaches more colliders than this.
constexpr std::size_t MaxHitColliders = 10;

// The box is placed from unitPosition, but its scale, facing and rotation still come from the
// unit's body. Only the x scale is read, so it stands for every axis. The size is halved because
// the overlap query takes half extents: a side of 2 is passed as 1.
std::vector<Handle<Collider>> GetCollidersInDamageArea(const IUnit& unit, const DamageCollider& box,
                                                       LayerMask hitLayers, Vec3 unitPosition) {
    const SceneObject& body = unit.Transform();
    const float scale = body.LocalScale().x;
    auto colliders = Physics::OverlapBox(box.GetPosition(unitPosition, scale, body.Forward()),
                                         box.GetSize(scale) * 0.5f, body.Rotation(), hitLayers);
    // The minimum keeps resize from growing the list with empty handles: 14 overlaps become 10,
    // while 3 stay 3.
    colliders.resize(std::min(colliders.size(), MaxHitColliders));
    return colliders;
}

} // namespace

CombatManager::CombatManager() = default;
CombatManager::~CombatManager() = default;

void CombatManager::Construct(ICombatMessagesReceiver& messagesReceiver, ICombatants& combatants) {
    _messagesReceiver = &messagesReceiver;
    _combatants = &combatants;
}

IActiveSkillsManager& CombatManager::ActiveSkills() const {
    RequireBuilt();
    return *_activeSkills;
}
IPassiveSkillsManager& CombatManager::PassiveSkills() const {
    RequireBuilt();
    return *_passiveSkills;
}
IUnitReactionManager& CombatManager::ReactionManager() const {
    RequireBuilt();
    return *_reactionManager;
}
ICounterReactionsManager& CombatManager::CounterReactions() const {
    RequireBuilt();
    return *_counterReactions;
}
ISkillTaskManager& CombatManager::SkillTaskManager() const {
    RequireBuilt();
    return *_taskManager;
}
void CombatManager::SetDamageHandler(Owned<UnitDamageHandler> handler) {
    _damageHandler = std::move(handler);
}
void CombatManager::SetDamageSender(Owned<UnitDamageSender> sender) {
    _damageSender = std::move(sender);
}

void CombatManager::Build(Owned<IUnitReactionManager> reactionManager,
                          Owned<IActiveSkillsManager> activeSkills,
                          Owned<IPassiveSkillsManager> passiveSkills,
                          Owned<ICounterReactionsManager> counterReactions,
                          Owned<ISkillTaskManager> taskManager) {
    // On a rebuild the old managers are still owned here and can be stopped; after the moves below
    // they would be gone. On the first build this does nothing.
    StopEverything();
    _reactionManager = std::move(reactionManager);
    _activeSkills = std::move(activeSkills);
    _passiveSkills = std::move(passiveSkills);
    _counterReactions = std::move(counterReactions);
    _taskManager = std::move(taskManager);
    // Passes state changes on through this object's own event, so listeners can subscribe before
    // Build and need not subscribe again after a rebuild.
    _reactionStates = _reactionManager->ReactionSwitchState().Subscribe(
        [this](IUnitReaction& reaction, SkillStatus status) {
            _reactionSwitchState.Invoke(reaction, status);
        });
    // Must come after the task manager is set: preparing the counter reactions asks this object
    // for its reaction manager, which throws while IsBuilt is false.
    _counterReactions->Initialize();
    _onBuildComplete.Invoke();
}

void CombatManager::Initialize() {
    if (IsBuilt()) {
        _taskManager->Initialize();
        _passiveSkills->Initialize();
        _activeSkills->Initialize();
    }
    // An enemy is out of the hero's reach while a skill or a reaction has it on "SkillUsing".
    _hitLayers = Unit().Team() == UnitType::Enemy
                     ? LayerMask::Of({"Player", "DestroyableObject", "SkillUsing"})
                     : LayerMask::Of({"Enemy", "DestroyableObject"});
}

// Goes through the accessors, so it throws on a unit that is not built. Running reactions are left
// alone.
void CombatManager::Reset() {
    ActiveSkills().Clear();
    PassiveSkills().Clear();
}

void CombatManager::TakeHit(const DamageObject& receivedDamage) {
    RequireBuilt();
    // The handler may rewrite the damage it is given, so it gets a copy and not the caller's const
    // object.
    DamageObject copy = receivedDamage;
    _damageHandler->TakeHit(copy);
}

// Takes the targets as given, without a search, and leaves the inflictor as the caller filled it
// in.
void CombatManager::SendDamage(const DamageObject& damage, const UnitList& units) {
    RequireBuilt();
    _damageSender->SendDamage(damage, units);
}

UnitList CombatManager::TrySendDamage(const DamageObject& dmg) {
    return TrySendDamage(dmg, Unit().Position());
}

UnitList CombatManager::TrySendDamage(const DamageObject& dmg, Vec3 position) {
    IUnit& attacker = Unit();
    DamageObject attack = dmg;
    attack.TemporaryData.Inflictor = attacker;
    if (const auto view = Object().Get<DamageViewUtility>()) {
        view->SetAttack(attack);
    }

    UnitList targets;
    for (const Handle<Collider>& collider :
         GetCollidersInDamageArea(attacker, attack.collider, _hitLayers, position)) {
        // The unit is looked for first, so an object that is both a unit and damagable is only
        // listed as a target. The attacker's own collider ends here too and is not tried as a
        // prop.
        if (const Handle<IUnit> unit = collider->Object().Get<IUnit>()) {
            if (unit != &attacker) {
                targets.push_back(unit);
            }
        } else if (const Handle<IDamagable> prop = collider->Object().Get<IDamagable>()) {
            // Props are hit at once and never join the targets: a blow that reaches one prop and
            // no unit returns an empty list and still reports a miss.
            prop->TakeHit(attack);
        }
    }
    if (targets.empty()) {
        _messagesReceiver->BuildMessage(attacker, attacker, CombatMessageType::Miss, 0);
    } else {
        SendDamage(attack, targets);
    }
    return targets;
}

bool CombatManager::CanInterrupt(int priority) {
    const Handle<IActiveSkill> running = ActiveSkills().ActiveSkill();
    // With no skill running the answer is true; otherwise the running skill decides from the
    // priority.
    return !running || running->TryInterrupt(priority);
}

void CombatManager::StartReactions(const ReactionSequence& reactionsData) {
    ReactionManager().TryStart(reactionsData);
}

UnitList CombatManager::LivingEnemies() const {
    UnitList enemies = _combatants->ActiveEnemies();
    std::erase_if(enemies, [](Handle<IUnit> enemy) { return !enemy || enemy->IsDyingOrDead(); });
    return enemies;
}

void CombatManager::OnPhysicsStep() {
    // Tests IsBuilt first because the line below uses the passive skills directly, without the
    // check in their accessor.
    if (IsBuilt() && Unit().IsActive()) {
        _passiveSkills->Tick(Time::PhysicsStep);
    }
}

void CombatManager::OnDestroy() {
    StopEverything();
}

void CombatManager::RequireBuilt() const {
    if (!IsBuilt()) {
        throw std::logic_error("The combat manager of '" + Object().Name() +
                               "' has not been built");
    }
}

void CombatManager::StopEverything() {
    if (IsBuilt()) {
        _passiveSkills->Clear();
        _activeSkills->Clear();
        _reactionManager->InterruptAll();
    }
}

KORVATH_DESCRIBE(CombatManager) {
    type.Inject(&Self::Construct);
}

KORVATH_DESCRIBE(PlayerCombatManager) {}

KORVATH_DESCRIBE(EnemyCombatManager) {}

KORVATH_DESCRIBE(DamageViewUtility) {}

} // namespace korvath
