/*
 * Interprets a skill graph: a walk enters one node at a time, awaits it unless it is instant, and
 * moves on to the node that it names next. Build has to come first, since it links the variables,
 * caches the ports and finds the start node. The walk and the interrupt branch share the current
 * node and a walk number, and each stops stepping once that number is no longer its own. Parallel
 * chains run beside them in containers and follow a round number in the same way.
 */
#include "skills/graph/skill_context.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "skills/graph/graph_checks.h"
#include "skills/graph/skill_context_utility.h"
#include "skills/graph/variable_kinds.h"
#include "units/contracts/active_skill.h"

#include <algorithm>

namespace korvath {
namespace {

/// Loading refuses a loop of instant nodes, but a waiting node may find nothing to wait for.
class StepCounter {
public:
    // The count starts again at 0 when the frame has changed since the last call, so a graph may
    // loop for ever as long as it waits. Within one frame the first call gives 0 and the 10002nd
    // gives 10001, which throws.
    void Count() {
        constexpr int MostStepsInAFrame = 10000;
        _steps = std::exchange(_frame, Time::Frame()) == Time::Frame() ? _steps + 1 : 0;
        if (_steps > MostStepsInAFrame) {
            throw std::runtime_error("The graph goes round a loop without ever waiting");
        }
    }

private:
    std::int64_t _frame = -1;
    int _steps = 0;
};

/// Tells a node when the routine that waits for it is stopped.
struct AbandonGuard {
    ~AbandonGuard() {
        if (node && node->IsRunning()) {
            node->Abandon();
        }
    }

    Handle<ISkillTaskNode> node;
};

} // namespace

template <class Node>
Node* SkillContext::FirstNode() const {
    for (const std::unique_ptr<GraphNode>& node : Nodes()) {
        if (auto* found = dynamic_cast<Node*>(node.get())) {
            return found;
        }
    }
    return nullptr;
}

bool SkillContext::HasInterruptNodes() const {
    return FirstNode<InterruptTaskNode>() || (_currentNode && _currentNode->Interrupted());
}

void SkillContext::Build(IActiveSkill& skillLauncher) {
    _skillLauncher = skillLauncher;
    StopParallelTasks();
    _taskNodes.clear();
    for (const std::unique_ptr<GraphNode>& node : Nodes()) {
        if (auto* task = dynamic_cast<ISkillTaskNode*>(node.get())) {
            _taskNodes.push_back(task);
        }
    }
    // All nodes link their variables before the first port is cached, because GetOutputNode asks
    // the node at the far end whether it CanLaunch.
    std::ranges::for_each(_taskNodes, &ISkillTaskNode::InitVariables);
    std::ranges::for_each(_taskNodes, &ISkillTaskNode::CachePorts);
    _currentNode = FirstNode<StartTaskNode>();
    if (!_currentNode) {
        throw std::invalid_argument("The graph has no start node");
    }
}

ICoroutineContainer& SkillContext::StartParallelTask(ISkillTaskNode* node) {
    const auto idle = std::ranges::find(_parallelTasks, false, &CoroutineContainer::IsPlaying);
    // A deque keeps its elements in place when it grows at the end, so containers already handed
    // out by reference stay valid.
    CoroutineContainer& container =
        idle == _parallelTasks.end() ? _parallelTasks.emplace_back() : *idle;
    container.Start(ParallelTask(node));
    return container;
}

void SkillContext::StopParallelTasks() {
    ++_parallelRound;
    std::ranges::for_each(_parallelTasks, &CoroutineContainer::Stop);
}

void SkillContext::HandleAnimatorEvent(std::string_view eventName) {
    for (ISkillTaskNode* node : _taskNodes) {
        node->HandleAnimationEvent(eventName);
    }
}

Routine SkillContext::OnUpdate() {
    const unsigned walk = ++_walkNumber;
    SetNode(FirstNode<StartTaskNode>());
    if (!_currentNode) {
        Log::Error("node is null");
    }
    _lostAUnit = false;
    std::vector<Identity> held;
    for (StepCounter steps; _currentNode && walk == _walkNumber; steps.Count()) {
        if (LostAHeldUnit(held)) {
            _lostAUnit = true;
            break;
        }
        if (!_currentNode->Instant()) {
            co_await _currentNode->OnUpdate();
        }
        // Another walk may have begun during the wait, and then this one must leave the shared
        // current node alone. The successor is chosen before SetNode calls Exit, which clears the
        // interrupted flag.
        if (walk == _walkNumber) {
            SetNode(_currentNode->IsInterrupted() ? _currentNode->Interrupted()
                                                  : _currentNode->Next());
        }
    }
    if (walk == _walkNumber) {
        StopParallelTasks();
    }
}

// If a variable holds living unit A at one step, A goes into `held`; if A is dead at the next step
// and the variable still holds it, the result is true. Had the variable been given living unit B
// meanwhile, only B would be checked and the result would be false. A unit already dead when first
// seen does not count, as only living ones enter `held`.
bool SkillContext::LostAHeldUnit(std::vector<Identity>& held) const {
    std::vector<Identity> alive;
    bool lost = false;
    for (const std::unique_ptr<SharedVariable>& variable : _variables.list) {
        const auto* unit = dynamic_cast<const UnitSharedVariable*>(variable.get());
        if (!unit) {
            continue;
        }
        const Identity identity = unit->Get().TargetIdentity();
        if (identity.IsAlive()) {
            alive.push_back(identity);
        } else if (std::ranges::find(held, identity) != held.end()) {
            lost = true;
        }
    }
    held = std::move(alive);
    return lost;
}

Routine SkillContext::OnInterrupt() {
    const unsigned walk = ++_walkNumber;
    StopParallelTasks();
    SetNode(FirstNode<InterruptTaskNode>());
    for (StepCounter steps; _currentNode && walk == _walkNumber; steps.Count()) {
        co_await _currentNode->OnUpdate();
        SetNode(_currentNode->Next());
    }
    // Parallel tasks that the branch started get until the next frame before they are stopped.
    co_await NextFrame();
    StopParallelTasks();
}

SharedVariable* SkillContext::GetVariable(std::string_view name) const {
    const auto found = std::ranges::find(_variables.list, name, &SharedVariable::name);
    return name.empty() || found == _variables.list.end() ? nullptr : found->get();
}

GraphNode& SkillContext::AddNode(const TypeInfo& type) {
    const bool isEntry = &type == &TypeOf<StartTaskNode>() || &type == &TypeOf<InterruptTaskNode>();
    if (isEntry && SkillContextUtility::HasNode(*this, type)) {
        return *SkillContextUtility::GetNode(*this, type);
    }
    return NodeGraph::AddNode(type);
}

void SkillContext::FinishInterruptAtOnce() {
    // SetNode still enters and exits the nodes that follow; just OnUpdate is left out. All steps
    // fall in one frame, so a loop of waiting nodes ends in the counter's exception.
    for (StepCounter steps; _currentNode; steps.Count()) {
        SetNode(_currentNode->Next());
    }
    StopParallelTasks();
}

void SkillContext::SetNode(ISkillTaskNode* node) {
    // At the start of a walk this exits the node, if any, that Build or an earlier walk left
    // current.
    if (_currentNode) {
        _currentNode->Exit();
    }
    _currentNode = node;
    if (node) {
        node->Enter();
    }
}

Routine SkillContext::ParallelTask(Handle<ISkillTaskNode> node) {
    const unsigned round = _parallelRound;
    try {
        for (StepCounter steps; node && round == _parallelRound && node->CanLaunch();
             steps.Count()) {
            // Made before Enter, so that an exception there also abandons a running node, before
            // the handler below reports it.
            const AbandonGuard guard{node};
            node->Enter();
            if (!node->Instant()) {
                co_await node->OnUpdate();
            }
            node->Exit();
            node = node->Next();
        }
    } catch (const std::exception& error) {
        _onParallelTaskFailed.Invoke(error);
    }
}

void SkillContext::DeclaredVariables::ReadData(const Json& json, DataReader& reader) {
    // Nodes link to these objects by raw pointer, so reading again calls for a new Build before
    // the graph runs.
    list.clear();
    for (const auto& [name, declaration] : json.Members()) {
        const DataReader::Step step(reader, name);
        list.push_back(ReadVariableOfAnyKind(declaration, reader));
        list.back()->name = name;
    }
}

KORVATH_DESCRIBE(SkillContext) {
    type.Field("autoSave", &Self::autoSave)
        .Field("description", &Self::description)
        .Field("variables", &Self::_variables)
        .Validate([](Self& self) { CheckSkillGraph(self); });
}

} // namespace korvath
