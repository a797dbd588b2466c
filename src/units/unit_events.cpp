/*
 * Fills in the launch response for a skill and declares a unit's seven signal types on its bus.
 */
#include "units/unit_events.h"

#include "units/contracts/active_skill.h"

namespace korvath {

SkillLaunchResponseSignal SkillLaunchResponseSignal::For(IActiveSkill& skill,
                                                         SkillResponseType response) {
    // Captures a handle, not the reference, because the signal may outlive the skill; once the
    // skill is gone, this returns 0.
    const auto cooldown = [source = Handle(&skill)] { return source ? source->Cooldown() : 0.0f; };
    return {skill.Family(), cooldown, skill.CooldownDuration(), response};
}

UnitEventBus::UnitEventBus(SignalBus& eventBus) : _eventBus(eventBus) {
    eventBus.Declare<TakeDamageSignal>();
    eventBus.Declare<StartCounterReactionSignal>();
    eventBus.Declare<SkillLaunchResponseSignal>();
    eventBus.Declare<StickInputSignal>();
    eventBus.Declare<SkillStartSignal>();
    eventBus.Declare<UnitDeathSignal>();
    eventBus.Declare<SubtractHealthSignal>();
}

} // namespace korvath
