#pragma once

#include "engine/injection/container.h"
#include "engine/tasks/task.h"

#include <map>

namespace korvath {

enum class TriggerableActionTriggerType { Login, PreloadState, PremiumDailyReward };

/// Something to do, and to wait for, at a certain point of the game's flow.
class ITriggerableAction : public virtual Tracked {
public:
    /// Higher goes first.
    virtual int Priority() const = 0;
    virtual Task<> Trigger() = 0;
};

class ITriggerableActionsQueueController : public virtual Tracked {
public:
    using Factory = std::unique_ptr<ITriggerableAction> (*)(Container&);

    /// Every run makes a new one through the container.
    template <class Action>
    void RegisterAction(TriggerableActionTriggerType type) {
        Register(type, [](Container& container) -> std::unique_ptr<ITriggerableAction> {
            return container.Create<Action>();
        });
    }

    /// Runs that trigger's actions one after another. An error is logged and ends the run; the task
    /// itself never fails.
    virtual Task<> Trigger(TriggerableActionTriggerType type) = 0;

protected:
    virtual void Register(TriggerableActionTriggerType type, Factory factory) = 0;
};

class TriggerableActionsQueueController final : public ITriggerableActionsQueueController {
public:
    explicit TriggerableActionsQueueController(Container& container) : _container(container) {}

    Task<> Trigger(TriggerableActionTriggerType type) override;

private:
    void Register(TriggerableActionTriggerType type, Factory factory) override {
        _actions[type].push_back(factory);
    }

    Container& _container;
    std::map<TriggerableActionTriggerType, std::vector<Factory>> _actions;
};

} // namespace korvath
