#pragma once

#include "units/contracts/unit_reaction.h"
#include "units/unit.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

/// What every reaction shares: its status, its temporary attributes and its routine.
///
/// Reactions nest: completing one may begin the next, or kill the unit and so interrupt the very
/// reaction that is completing. Each run still ends exactly once.
class UnitReactionBase : public IUnitReaction {
public:
    explicit UnitReactionBase(IUnit& unit) : _unit(unit) {}

    SkillStatus Status() const final { return _status; }
    bool HasDeathValidator() const override { return false; }
    const Event<SkillStatus>& SetState() const final { return _setState; }
    void Begin(std::shared_ptr<const UnitReactionData> reactionData) final;
    void Interrupt() final;
    void HideProcess() final { SetStatus(SkillStatus::Inactive); }
    void PreInitialize(const UnitReactionData&) override {}
    const std::string& TypeName() const final;
    std::string ToString() const;

protected:
    /// Before the status becomes Running.
    virtual void PreStart() {}
    /// The reaction's own work. It ends, at once or later, in Complete.
    virtual void Start() = 0;
    virtual void OnComplete() {}
    virtual void OnInterrupt() {}
    virtual void StopRoutine();

    void Complete();
    void CompleteAfter(float seconds);
    bool IsRunning() const { return _status == SkillStatus::Running; }
    IUnitAttributesState& Attributes() const { return _unit.Attributes(); }
    /// Replaces whatever is queued with one reaction, which begins at once.
    void ContinueWith(std::shared_ptr<UnitReactionData> next);

    IUnit& _unit;
    CoroutineContainer _routine;
    /// For what runs beside the main routine; stopped with it.
    CoroutineContainer _sideRoutine;
    std::shared_ptr<const UnitReactionData> _reactionData;

private:
    Routine WaitAndComplete(float seconds);
    void SetStatus(SkillStatus status);
    void RemoveAttributes();

    SkillStatus _status = SkillStatus::Inactive;
    /// Changes whenever a run begins or is interrupted.
    unsigned _run = 0;
    bool _holdsAttributes = false;
    Event<SkillStatus> _setState;
    mutable std::string _typeName;
};

/// A reaction that plays data of class `T`.
template <class T>
class UnitReaction : public UnitReactionBase {
public:
    explicit UnitReaction(IUnit& unit) : UnitReactionBase(unit) {}

protected:
    /// Of the current or the last run.
    const T& Data() const { return static_cast<const T&>(*_reactionData); }
};

/// The base of a data class `Self` that the reaction class `Reaction` plays.
template <class Self, class Reaction, class Base = UnitReactionData>
struct ReactionDataFor : Base {
    std::shared_ptr<UnitReactionData> Clone() const override {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
    std::type_index ReactionType() const override { return typeid(Reaction); }
};

} // namespace korvath
