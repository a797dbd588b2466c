/*
 * Builds a unit's reactions and plays queued data through them one after another. The factory
 * creates reactions from a fixed registry, and the manager keeps one instance per class and
 * listens to its status. TryStart fills the queue and StartNext begins its front entry; from then
 * on OnStatus drives it, advancing on Success and emptying it on Failed. A reaction may finish
 * inside its own Begin, so these calls can nest.
 */
#include "combat/reactions/unit_reaction_manager.h"

#include "combat/reactions/air_reactions.h"
#include "combat/reactions/hit_reactions.h"
#include "combat/reactions/knockdown_reactions.h"
#include "combat/reactions/skill_reactions.h"
#include "combat/reactions/status_reactions.h"
#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "engine/reflection/class_hierarchy.h"
#include "units/contracts/unit_movement.h"
#include "units/health/death_handler.h"

#include <algorithm>

namespace korvath {
namespace {

struct ReactionKind {
    std::type_index type;
    // A plain function pointer, which the lambda in KindsOf converts to because it captures
    // nothing.
    std::unique_ptr<IUnitReaction> (*create)(Container&);
};

template <class... Reactions>
std::vector<ReactionKind> KindsOf() {
    return {{typeid(Reactions), [](Container& scope) -> std::unique_ptr<IUnitReaction> {
                 return scope.Create<Reactions>();
             }}...};
}

// A reaction class must be listed here to be playable: Build returns null for any other, and
// GetReaction then throws. The order is also the one in which InterruptAll visits a unit's
// reactions.
const std::vector<ReactionKind>& Registry() {
    static const auto kinds =
        KindsOf<HitReaction, CheckDeathReaction, ActiveSkillReaction, PassiveSkillReaction,
                DropWeaponReaction, WaitForSecondsReaction, KnockdownReaction, LaunchUpReaction,
                HitAndStandUpReaction, StandUpReaction, GroundHitReaction, FallDownReaction,
                GravityLandReaction, TweenedLandReaction, TweenFallDownReaction, SetGravityReaction,
                WebDisableReaction, StunnReaction, PoisonHitReaction>();
    return kinds;
}

} // namespace

std::vector<std::type_index> UnitReactionsFactory::ReactionTypes() const {
    std::vector<std::type_index> types;
    for (const ReactionKind& kind : Registry()) {
        types.push_back(kind.type);
    }
    return types;
}

std::unique_ptr<IUnitReaction> UnitReactionsFactory::Build(std::type_index reactionType,
                                                           IUnit& unitOwner) {
    const auto kind = std::ranges::find(Registry(), reactionType, &ReactionKind::type);
    if (kind == Registry().end()) {
        return nullptr;
    }
    // The unit is bound in a local scope on top of the shared container, so the binding for one
    // unit is not left behind for the next.
    Container scope(&_container);
    scope.BindInstance<IUnit>(unitOwner);
    return kind->create(scope);
}

UnitReactionManager::UnitReactionManager(IUnitReactionsFactory& reactionsFactory, IUnit& unit)
    : _unit(unit), _reactionsFactory(reactionsFactory) {
    // Builds everything up front, so with UnitReactionsFactory later calls to GetReaction are
    // plain lookups and _builtReactions no longer grows. A listed type that cannot be built throws
    // from here.
    for (const std::type_index type : reactionsFactory.ReactionTypes()) {
        GetReaction(type);
    }
}

std::vector<Handle<IUnitReaction>> UnitReactionManager::ActiveReactions() const {
    std::vector<Handle<IUnitReaction>> active;
    for (const Built& built : _builtReactions) {
        if (built.reaction->Status() == SkillStatus::Running) {
            active.emplace_back(built.reaction.get());
        }
    }
    return active;
}

// Gives one entry per queued item, so a class queued twice appears twice. The reaction already
// begun is not among them, as its data has left the queue.
std::vector<Handle<IUnitReaction>> UnitReactionManager::StoredSequence() {
    std::vector<Handle<IUnitReaction>> queued;
    for (const auto& data : _reactionsQueue) {
        queued.emplace_back(GetReaction(data->ReactionType()));
    }
    return queued;
}

void UnitReactionManager::InterruptAll() {
    _unit.Movement().StopMove();
    // Cleared here because a reaction that is not running ignores Interrupt and reports no
    // failure, so with nothing running the queue would survive.
    _reactionsQueue.clear();
    for (const Built& built : _builtReactions) {
        built.reaction->Interrupt();
    }
}

// Replaces the queue without interrupting reactions of other classes. If A runs and {B, C} is
// started, B begins beside it, and C begins when either A or B succeeds. An empty sequence just
// empties the queue.
void UnitReactionManager::TryStart(const ReactionSequence& sequence) {
    _reactionsQueue.assign(sequence.begin(), sequence.end());
    StartNext();
}

IUnitReaction& UnitReactionManager::GetReaction(std::type_index reactionType) {
    if (const auto built = std::ranges::find(_builtReactions, reactionType, &Built::type);
        built != _builtReactions.end()) {
        return *built->reaction;
    }
    std::unique_ptr<IUnitReaction> reaction = _reactionsFactory.Build(reactionType, _unit);
    if (!reaction) {
        throw std::logic_error(fmt::format("Can't build reaction {}",
                                           class_hierarchy::ReadableName(reactionType.name())));
    }
    reaction->SetState().Add(
        this, [this, &source = *reaction](SkillStatus status) { OnStatus(source, status); });
    return *_builtReactions.emplace_back(reactionType, std::move(reaction)).reaction;
}

void UnitReactionManager::OnStatus(IUnitReaction& reaction, SkillStatus status) {
    // Counted afresh rather than stepped up and down, so nested changes cannot make it drift. The
    // reaction has already stored its new status, and a nested start counts again before the
    // listeners below are told.
    _runningCount = std::ranges::count(_builtReactions, SkillStatus::Running,
                                       [](const Built& built) { return built.reaction->Status(); });
    // The next reaction is already running when the listeners hear that this one succeeded.
    if (status == SkillStatus::Success) {
        StartNext();
    } else if (status == SkillStatus::Failed) {
        // What was queued behind a failed reaction is dropped. Running and Inactive leave the
        // queue as it is.
        _reactionsQueue.clear();
    }
    _reactionSwitchState.Invoke(reaction, status);
}

void UnitReactionManager::StartNext() {
    if (_reactionsQueue.empty()) {
        return;
    }
    // The entry leaves the queue before Begin, since a reaction such as PassiveSkillReaction
    // completes within it and calls StartNext again. With two of these queued, the second runs
    // inside the Begin of the first.
    std::shared_ptr<UnitReactionData> data = std::move(_reactionsQueue.front());
    _reactionsQueue.pop_front();
    IUnitReaction& reaction = GetReaction(data->ReactionType());
    if (reaction.HasDeathValidator()) {
        // The pending death is held back before Begin, so that the reaction can play out on a
        // dying unit.
        _unit.DeathHandler().StopDeathRequest();
    }
    reaction.Begin(std::move(data));
}

} // namespace korvath
