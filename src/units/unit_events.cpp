#include "units/unit_events.h"

namespace korvath {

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
