#pragma once

#include "units/contracts/feedback_settings.h"

#include <initializer_list>
#include <string_view>

namespace korvath {

// For refusing, as it loads, a skill that would wait for an event that its clip never sends. The
// clips are those of the controller that all figures share.

/// How often the trigger's clip sends the event. Throws when the trigger has no clip.
int CountClipEvents(const AnimatorTriggerInfo& trigger, std::string_view eventName);
/// Throws unless the trigger's clip sends one of the events.
void RequireClipEvent(const AnimatorTriggerInfo& trigger,
                      std::initializer_list<std::string_view> eventNames);

} // namespace korvath
