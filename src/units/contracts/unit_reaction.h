#pragma once

#include "engine/core/event.h"
#include "units/attributes/attributes.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace korvath {

/// How a skill or a reaction stands. `Failed` means that it was interrupted.
enum class SkillStatus { Inactive, Failed, Success, Running };

std::string_view ToString(SkillStatus status);

/// Describes one reaction that a unit plays on itself: a flinch, a fall, a stun.
struct UnitReactionData {
    /// The unit carries these while the reaction runs.
    std::vector<UnitAttribute> temporaryAttributes;

    virtual ~UnitReactionData() = default;
    virtual std::shared_ptr<UnitReactionData> Clone() const = 0;
    /// The class of the reaction that plays it.
    virtual std::type_index ReactionType() const = 0;
    /// For display: "Hit" for a HitReactionData.
    std::string Name() const;
};

/// Shared, because a playing reaction outlives the attack that brought its data.
using ReactionSequence = std::vector<std::shared_ptr<UnitReactionData>>;

class IUnitReaction : public virtual Tracked {
public:
    virtual SkillStatus Status() const = 0;
    /// Whether it decides by itself when its unit dies, so that a dying unit is left alone
    /// meanwhile.
    virtual bool HasDeathValidator() const = 0;
    virtual const Event<SkillStatus>& SetState() const = 0;
    virtual void Begin(std::shared_ptr<const UnitReactionData> reactionData) = 0;
    virtual void Interrupt() = 0;
    /// Reports Inactive without stopping anything.
    virtual void HideProcess() = 0;
    /// Prepares what data that may be played later needs.
    virtual void PreInitialize(const UnitReactionData& reaction) = 0;
    /// The name of its class.
    virtual const std::string& TypeName() const = 0;
};

/// Holds one reaction of each class for a unit, and plays sequences of them.
class IUnitReactionManager : public virtual Tracked {
public:
    virtual const Event<IUnitReaction&, SkillStatus>& ReactionSwitchState() const = 0;
    virtual bool HasActive() const = 0;
    virtual std::vector<Handle<IUnitReaction>> ActiveReactions() const = 0;
    /// The reactions that will play the entries still queued.
    virtual std::vector<Handle<IUnitReaction>> StoredSequence() = 0;
    virtual void InterruptAll() = 0;
    /// Replaces the queue and starts its first entry. Running reactions are left alone.
    virtual void TryStart(const ReactionSequence& sequence) = 0;
    virtual IUnitReaction& GetReaction(std::type_index reactionType) = 0;

    template <class Reaction>
    Reaction& GetReaction() {
        return dynamic_cast<Reaction&>(GetReaction(typeid(Reaction)));
    }
};

/// The kind of a counter reaction. Names match whatever their letter case.
struct CounterReactionType {
    std::string name;

    bool operator==(const CounterReactionType& other) const;
};

} // namespace korvath
