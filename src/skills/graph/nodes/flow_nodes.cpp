/*
 * Steers a skill graph's walk: the nodes interrupt or start chains, choose a branch, hold the walk
 * until something happens, or write a small value such as a random integer into a shared variable.
 * Instant nodes do their work in OnEnter, while waiting nodes suspend inside the OnUpdate
 * coroutine. Ports and shared variables are read when a node runs, so it acts on what the graph
 * holds at that moment. The describe blocks give fields their names for reflection, and these can
 * differ from the member's own, as "duration" does from _duration.
 */
#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "skills/graph/skill_context.h"
#include "units/contracts/active_skill.h"
#include "utility/localization/composite_format.h"

#include <fmt/format.h>

namespace korvath {

// Nodes that steer the walk, wait, and run chains beside it.

namespace actions {

/// Marks the node at "task" as interrupted, if another chain is waiting for it.
struct InterruptTaskNode final : TwoSideSkillNode {
    InterruptTaskNode() : TwoSideSkillNode("Interrupt task") {}

    void OnEnter() override {
        // The port is looked up on entry; when it leads to no node, nothing is interrupted.
        if (ISkillTaskNode* node = GetOutputNode(task.Name())) {
            node->Interrupt();
        }
    }

    OutputPort task;
};

} // namespace actions

KORVATH_DESCRIBE_AS(actions::InterruptTaskNode, "InterruptTaskActionNode") {
    type.Field("task", &Self::task);
}

struct StopParallelTaskNode final : TwoSideSkillNode {
    StopParallelTaskNode() : TwoSideSkillNode("Stop all parallel") {}

    void OnEnter() override { Context().StopParallelTasks(); }
};

KORVATH_DESCRIBE(StopParallelTaskNode) {}

struct InterruptSkillTaskNode final : TwoSideSkillNode {
    std::string_view Description() const override { return "Stop skill"; }
    void OnEnter() override { Context().Launcher()->Interrupt(); }
};

KORVATH_DESCRIBE(InterruptSkillTaskNode) {}

/// Starts the chain at "parallel". It lasts no longer than the walk.
struct ParallelTaskStarterTaskNode final : TwoSideSkillNode {
    ParallelTaskStarterTaskNode() : TwoSideSkillNode("Start parallel task") {}

    void OnEnter() override {
        // The node is handed to the context without waiting for it, so this OnEnter returns while
        // the other chain has its own life. An empty port starts nothing.
        if (ISkillTaskNode* node = GetOutputNode(parallel.Name())) {
            Context().StartParallelTask(node);
        }
    }

    OutputPort parallel;
};

KORVATH_DESCRIBE(ParallelTaskStarterTaskNode) {
    type.Field("parallel", &Self::parallel);
}

/// Goes on at the first node at "next" that can launch; when none can, where it went last time.
struct SelectorTaskNode final : TwoSideSkillNode {
    // Depends on OnEnter having run first. The result stays null until a candidate has been able
    // to launch for the first time.
    ISkillTaskNode* Next() override { return _nextNode; }

    void OnEnter() override {
        const std::vector<ISkillTaskNode*> candidates = GetOutputNodes(next.Name());
        // The order of the candidates is their priority: if the first cannot launch but the second
        // and third can, the second is taken. A failed search leaves _nextNode untouched, which is
        // how the former choice survives.
        const auto chosen = std::ranges::find_if(candidates, &ISkillTaskNode::CanLaunch);
        if (chosen != candidates.end()) {
            _nextNode = *chosen;
        }
    }

private:
    ISkillTaskNode* _nextNode = nullptr;
};

KORVATH_DESCRIBE(SelectorTaskNode) {}

struct WaitUntilTaskNode final : WaitingSkillNode {
    Routine OnUpdate() override {
        // The node is looked up once, but its result is asked again on every pass of the loop.
        ConditionTaskNode* node = GetConditionalOutputNode(condition.Name());
        // Waits for as long as the outcome equals `invert`: by default until the condition holds,
        // and with `invert` until it stops holding. A missing node counts as false, so `invert`
        // then ends the wait at once, while the default keeps waiting.
        while ((node && node->ConditionResult()) == invert) {
            co_await NextFrame();
        }
    }

    OutputPort condition;
    bool invert = false;
};

KORVATH_DESCRIBE(WaitUntilTaskNode) {
    type.Field("condition", &Self::condition).Field("invert", &Self::invert);
}

struct WaitForSecondsTaskNode final : WaitingSkillNode {
    // The duration is read once, as the wait begins; changing the variable later does not alter a
    // wait under way.
    Routine OnUpdate() override { co_await Seconds(_duration.Get()); }

    FloatSharedVariable _duration;
};

KORVATH_DESCRIBE(WaitForSecondsTaskNode) {
    type.Field("duration", &Self::_duration);
}

/// Waits for the named event of the unit's clip, or without a name for any.
struct WaitForAnimatorEventTaskNode final : WaitingSkillNode {
    WaitForAnimatorEventTaskNode() : WaitingSkillNode("AnimationEventHandler") {}

    // A flag still set from an earlier event would end the new wait at its first check.
    void OnEnter() override { isHandledEvent = false; }
    void OnExit() override { isHandledEvent = false; }
    Routine OnUpdate() override {
        // The handler only raises the flag, and the chain goes on when this loop next looks. An
        // event that comes before the first check ends the wait without a frame's delay.
        while (!isHandledEvent) {
            co_await NextFrame();
        }
    }

    void HandleAnimationEvent(std::string_view eventName) override {
        // Read at each event, so a changed name counts from the next one. With "Hit" wanted,
        // "Step" is ignored; with no name both are accepted, and outputEventName tells which came.
        const std::string wanted = waitedEvent.Get();
        if (wanted.empty() || wanted == eventName) {
            outputEventName.Set(std::string(eventName));
            isHandledEvent = true;
        }
    }

    StringSharedVariable outputEventName;
    StringSharedVariable waitedEvent;
    bool isHandledEvent = false;
};

KORVATH_DESCRIBE(WaitForAnimatorEventTaskNode) {
    type.Field("outputEventName", &Self::outputEventName).Field("waitedEvent", &Self::waitedEvent);
}

/// Passes straight on: a place for several chains to meet.
struct SetStateTaskNode final : TwoSideSkillNode {
    SetStateTaskNode() : TwoSideSkillNode("Set State") {}

    UnitSharedVariable unit;
};

KORVATH_DESCRIBE(SetStateTaskNode) {
    type.Field("unit", &Self::unit);
}

/// For authors: "{0}" in the message is the variable. It is silent in a release build.
struct LogTaskNode final : TwoSideSkillNode {
    LogTaskNode() : TwoSideSkillNode("Log") {}

    void OnEnter() override {
        // An empty variable turns into empty text, so "{0}" leaves nothing in the message.
        const std::string argument = variable.Get().IsEmpty() ? "" : variable.ToString();
        std::string text = CompositeFormat(message.Get(), {argument});
        if (setColor) {
            text = fmt::format("<color=#{}>{}</color>", HexRgb(), text);
        }
        // A release build still formats the message and drops only the output.
        if (IsAuthoringBuild && !text.empty()) {
            Log::Info(text);
        }
    }

    ObjectSharedVariable variable;
    StringSharedVariable message;
    bool setColor = false;
    Color messageColor;

private:
#ifdef NDEBUG
    static constexpr bool IsAuthoringBuild = false;
#else
    static constexpr bool IsAuthoringBuild = true;
#endif

    std::string HexRgb() const {
        // Skips a leading '#' if there is one and keeps six digits, which cuts off any alpha
        // behind them: "#FF8000FF" gives "FF8000". The '#' in the tag comes from the format string
        // above.
        const std::string hex = messageColor.ToHex();
        return hex.substr(hex.find_first_not_of('#'), 6);
    }
};

KORVATH_DESCRIBE(LogTaskNode) {
    type.Field("variable", &Self::variable)
        .Field("message", &Self::message)
        .Field("setColor", &Self::setColor)
        .Field("messageColor", &Self::messageColor);
}

struct RandomIntTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // Adding 1 moves the upper bound past rangeMax for a range that leaves its end out. With 1
        // and 6, includeLast passes 1 and 7, and without it 1 and 6.
        output.Set(
            Random::Shared().Range(rangeMin.Get(), rangeMax.Get() + (includeLast.Get() ? 1 : 0)));
    }

    BoolSharedVariable includeLast;
    IntSharedVariable rangeMin;
    IntSharedVariable rangeMax;
    IntSharedVariable output;
};

KORVATH_DESCRIBE(RandomIntTaskNode) {
    type.Field("includeLast", &Self::includeLast)
        .Field("rangeMin", &Self::rangeMin)
        .Field("rangeMax", &Self::rangeMax)
        .Field("output", &Self::output);
}

struct GetCurrentTimeTaskNode final : TwoSideSkillNode {
    GetCurrentTimeTaskNode() : TwoSideSkillNode("Current Time") {}

    // A float keeps about seven significant digits, so the stored time grows coarser as the clock
    // runs up.
    void OnEnter() override { outputTime.Set(static_cast<float>(Time::Now())); }

    FloatSharedVariable outputTime;
};

KORVATH_DESCRIBE(GetCurrentTimeTaskNode) {
    type.Field("outputTime", &Self::outputTime);
}

} // namespace korvath
