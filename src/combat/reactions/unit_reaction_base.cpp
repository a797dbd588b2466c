/*
 * Carries a reaction through one run: Begin applies the temporary attributes and calls Start, and
 * Complete or Interrupt takes them back and reports Success or Failed. Hooks and status listeners
 * may re-enter these methods, so _run tells an outer call that its run is over.
 */
#include "combat/reactions/unit_reaction_base.h"

#include "engine/core/log.h"
#include "units/contracts/combat_manager.h"
#include "units/unit_utils.h"

namespace korvath {

void UnitReactionBase::Begin(std::shared_ptr<const UnitReactionData> reactionData) {
    if (!reactionData) {
        return;
    }
    // The run that is cut short must give back the attributes of its own data.
    Interrupt();
    _reactionData = std::move(reactionData);
    Log::Info(TypeName());
    // Interrupt does nothing unless the status is Running, so a routine left going after
    // HideProcess is stopped here.
    StopRoutine();
    PreStart();
    const unsigned run = ++_run;
    SetStatus(SkillStatus::Running);
    // A listener to the Running status may have ended this run or begun another; this one then
    // applies no attributes.
    if (run != _run) {
        return;
    }
    _holdsAttributes = true;
    for (const UnitAttribute attribute : _reactionData->temporaryAttributes) {
        Attributes().Apply(attribute);
    }
    Start();
}

void UnitReactionBase::Interrupt() {
    if (!IsRunning()) {
        return;
    }
    // Tells a Complete that is still inside OnComplete to stop, so only Failed is reported.
    ++_run;
    StopRoutine();
    UnitUtils::ResetSkinLookDirection(_unit);
    RemoveAttributes();
    OnInterrupt();
    SetStatus(SkillStatus::Failed);
}

const std::string& UnitReactionBase::TypeName() const {
    if (_typeName.empty()) {
        // Named on first use, because typeid in the base constructor would not yet give the
        // derived class.
        _typeName = ReadableName(typeid(*this));
    }
    return _typeName;
}

std::string UnitReactionBase::ToString() const {
    return fmt::format("Reaction: {0} State: {1}", TypeName(), korvath::ToString(_status));
}

void UnitReactionBase::StopRoutine() {
    _routine.Stop();
    _sideRoutine.Stop();
}

void UnitReactionBase::Complete() {
    if (!IsRunning()) {
        return;
    }
    const unsigned run = _run;
    OnComplete();
    // If run 5 is interrupted and begun again inside OnComplete, _run is 7 by now, and the cleanup
    // below would hit the new run.
    if (run != _run) {
        return;
    }
    RemoveAttributes();
    StopRoutine();
    // Comes last, since a listener may begin this reaction again, and stopping routines afterwards
    // would stop the new run's.
    SetStatus(SkillStatus::Success);
}

void UnitReactionBase::CompleteAfter(float seconds) {
    _routine.Start(WaitAndComplete(seconds));
}

void UnitReactionBase::ContinueWith(std::shared_ptr<UnitReactionData> next) {
    _unit.CombatManager().StartReactions({std::move(next)});
}

Routine UnitReactionBase::WaitAndComplete(float seconds) {
    co_await Seconds(seconds);
    Complete();
}

void UnitReactionBase::SetStatus(SkillStatus status) {
    // The new status is stored before listeners are told, and setting the same status again tells
    // no one.
    if (std::exchange(_status, status) != status) {
        _setState.Invoke(status);
    }
}

void UnitReactionBase::RemoveAttributes() {
    // The flag is cleared first, so the attributes are given back once per run.
    if (std::exchange(_holdsAttributes, false)) {
        for (const UnitAttribute attribute : _reactionData->temporaryAttributes) {
            Attributes().Remove(attribute);
        }
    }
}

} // namespace korvath
