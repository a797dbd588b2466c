#pragma once

#include "units/contracts/unit_reaction.h"

#include <deque>

namespace korvath {

class Container;
class IUnit;

class IUnitReactionsFactory {
public:
    virtual ~IUnitReactionsFactory() = default;
    /// Every reaction class, in the order in which a unit's are built.
    virtual std::vector<std::type_index> ReactionTypes() const = 0;
    /// Null for a class that is no reaction.
    virtual std::unique_ptr<IUnitReaction> Build(std::type_index reactionType,
                                                 IUnit& unitOwner) = 0;
};

class UnitReactionsFactory final : public IUnitReactionsFactory {
public:
    explicit UnitReactionsFactory(Container& container) : _container(container) {}

    std::vector<std::type_index> ReactionTypes() const override;
    std::unique_ptr<IUnitReaction> Build(std::type_index reactionType, IUnit& unitOwner) override;

private:
    Container& _container;
};

/// The queue moves on when any of the unit's reactions succeeds, and is emptied when any fails.
class UnitReactionManager final : public IUnitReactionManager {
public:
    UnitReactionManager(IUnitReactionsFactory& reactionsFactory, IUnit& unit);

    const Event<IUnitReaction&, SkillStatus>& ReactionSwitchState() const override {
        return _reactionSwitchState;
    }
    bool HasActive() const override { return _runningCount > 0; }
    std::vector<Handle<IUnitReaction>> ActiveReactions() const override;
    std::vector<Handle<IUnitReaction>> StoredSequence() override;
    void InterruptAll() override;
    void TryStart(const ReactionSequence& sequence) override;
    using IUnitReactionManager::GetReaction;
    IUnitReaction& GetReaction(std::type_index reactionType) override;

private:
    struct Built {
        std::type_index type;
        std::unique_ptr<IUnitReaction> reaction;
    };

    void OnStatus(IUnitReaction& reaction, SkillStatus status);
    void StartNext();

    IUnit& _unit;
    IUnitReactionsFactory& _reactionsFactory;
    Event<IUnitReaction&, SkillStatus> _reactionSwitchState;
    std::vector<Built> _builtReactions;
    std::deque<std::shared_ptr<UnitReactionData>> _reactionsQueue;
    /// Movement and skills ask whether any reaction runs several times a frame.
    std::ptrdiff_t _runningCount = 0;
};

} // namespace korvath
