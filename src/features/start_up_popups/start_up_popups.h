#pragma once

#include "utility/state_machine/need_initialize.h"

namespace korvath {

class ITriggerableActionsQueueController;

/// Queues the popups that may greet the player: the family policy, the news of a major update and
/// the premium offer at login, and the premium reward under a trigger of its own.
class TriggerableActionsInitializer final : public INeedInitialize {
public:
    explicit TriggerableActionsInitializer(
        ITriggerableActionsQueueController& actionsQueueController)
        : _actionsQueueController(actionsQueueController) {}

    void Initialize() override;

private:
    ITriggerableActionsQueueController& _actionsQueueController;
};

} // namespace korvath
