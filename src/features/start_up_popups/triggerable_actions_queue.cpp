/*
 * Makes a trigger's actions, sorts them and awaits them in turn.
 */
#include "features/start_up_popups/triggerable_actions_queue.h"

#include "engine/core/log.h"

namespace korvath {

Task<> TriggerableActionsQueueController::Trigger(TriggerableActionTriggerType type) {
    try {
        std::vector<std::unique_ptr<ITriggerableAction>> actions;
        for (const Factory create : _actions[type]) {
            actions.push_back(create(_container));
        }
        // Priorities 0, 10 and 9 run as 10, 9, 0; the stable sort keeps equal ones in the order
        // they were registered.
        std::ranges::stable_sort(actions, std::greater(), &ITriggerableAction::Priority);
        for (const std::unique_ptr<ITriggerableAction>& action : actions) {
            co_await action->Trigger();
        }
    } catch (const std::exception& error) {
        Log::Exception(error, "the start-up popups");
    }
}

} // namespace korvath
