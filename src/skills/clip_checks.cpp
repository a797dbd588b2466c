/*
 * Checks a trigger against the clip that the humanoid animator's controller has for it, found by
 * the trigger's parameter name and value. RequireClipEvent asks CountClipEvents about one name
 * after another until one is found, so a trigger without a clip throws from the count.
 */
#include "skills/clip_checks.h"

#include "engine/animation/animator_controller.h"
#include "engine/assets/clip_data.h"
#include "engine/content/content_library.h"

#include <algorithm>
#include <fmt/format.h>

namespace korvath {

int CountClipEvents(const AnimatorTriggerInfo& trigger, std::string_view eventName) {
    const auto& controller =
        ContentLibrary::Current().Load<AnimatorController>("humanoid_animator");
    const ClipSummary* clip = controller.FindClip(trigger.parameterName, trigger.parameterValue);
    if (clip == nullptr) {
        throw std::invalid_argument(fmt::format("{} has no clip", trigger.ToString()));
    }
    return static_cast<int>(
        std::ranges::count_if(clip->events, [eventName](const ClipEvent& event) {
            // An event whose argument and function both match counts once.
            return event.argument == eventName || event.function == eventName;
        }));
}

void RequireClipEvent(const AnimatorTriggerInfo& trigger,
                      std::initializer_list<std::string_view> eventNames) {
    // One name is enough. The list must not be empty, as the message reads its first name.
    if (std::ranges::none_of(eventNames, [&](std::string_view name) {
            return CountClipEvents(trigger, name) > 0;
        })) {
        throw std::invalid_argument(fmt::format("The clip of {} never sends \"{}\"",
                                                trigger.ToString(), *eventNames.begin()));
    }
}

} // namespace korvath
