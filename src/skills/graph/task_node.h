#pragma once

#include "engine/node_graph/graph_node.h"
#include "engine/reflection/reflected.h"
#include "engine/routines/routine.h"
#include "skills/graph/variable_kinds.h"

#include <string_view>
#include <vector>

namespace korvath {

class ConditionTaskNode;
class ISkillContext;
struct MemberInfo;

/// One step of a skill graph.
class ISkillTaskNode : public virtual Tracked {
public:
    /// Between Enter and Exit.
    virtual bool IsRunning() const = 0;
    virtual bool IsInterrupted() const = 0;
    /// A line of help for authors.
    virtual std::string_view Description() const = 0;
    /// A node that cannot launch counts as no successor.
    virtual bool CanLaunch() = 0;

    /// Called once for each copy of the graph, the first on every node before the second on any.
    virtual void InitVariables() = 0;
    virtual void CachePorts() = 0;

    /// The successors, after a normal end and when marked interrupted. Null ends the chain.
    virtual ISkillTaskNode* Next() = 0;
    virtual ISkillTaskNode* Interrupted() = 0;

    /// An instant node does all its work in Enter; any other is waited for through OnUpdate.
    virtual bool Instant() const = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual Routine OnUpdate() = 0;
    /// Gets every event of the unit's clips while the skill runs, whether the node does or not.
    virtual void HandleAnimationEvent(std::string_view eventName) = 0;
    /// Marks a running node. That chooses its successor, and does not by itself end its wait.
    virtual void Interrupt() = 0;
    /// The parallel task that waited for the node has been stopped, and will not exit it.
    virtual void Abandon() = 0;
};

/// The running marks, the linking of variables and the following of ports.
class BaseSkillTaskNode : public GraphNode, public ISkillTaskNode {
public:
    /// Without a default name, the node is called after its class.
    explicit BaseSkillTaskNode(std::string_view defaultName = {}) : _defaultName(defaultName) {}

    bool IsRunning() const final { return _isRunning; }
    bool IsInterrupted() const final { return _isInterrupted; }
    std::string_view Description() const override { return "A step of a skill"; }
    bool CanLaunch() override { return true; }
    void InitVariables() final;
    bool Instant() const override { return true; }
    void Enter() final;
    void Exit() final;
    Routine OnUpdate() override { return {}; }
    void HandleAnimationEvent(std::string_view) override {}
    void Interrupt() final { _isInterrupted = _isRunning; }
    void Abandon() override {}

    /// The node's parameters, those of its base classes included.
    std::vector<SharedVariable*> Variables();
    /// The first node at the port, across a folder's border too. Null when it cannot launch.
    ISkillTaskNode* GetOutputNode(std::string_view portName) const;
    /// Every node at the port, in order, whether it can launch or not.
    std::vector<ISkillTaskNode*> GetOutputNodes(std::string_view portName) const;
    ConditionTaskNode* GetConditionalOutputNode(std::string_view portName) const;

    /// Points `variable` at the graph's of that name, or at nothing. Throws for one of another
    /// kind.
    template <class Variable>
    void InitializeVariable(Variable*& variable, std::string_view name) const {
        SharedVariable* found = FindGraphVariable(name);
        variable = found ? &dynamic_cast<Variable&>(*found) : nullptr;
    }

protected:
    virtual void OnEnter() {}
    virtual void OnExit() {}

    ISkillContext& Context() const;
    /// The running skill's own copy of an attack. Throws for a variable that holds none.
    DamageObject ConstructDamage(const DamageSharedVariable& damage) const;
    /// A successor once found stays; one that was not is looked for again.
    ISkillTaskNode* CachedOutputNode(ISkillTaskNode*& cache, const OutputPort& port) const;

    /// The node at the port as a `Wanted`. Throws when there is no such node.
    template <class Wanted>
    Wanted& NodeAt(const OutputPort& port) const {
        auto* node = dynamic_cast<Wanted*>(GetOutputNode(port.Name()));
        if (!node) {
            RefusePort(port);
        }
        return *node;
    }
    /// Asks the position provider at the port.
    Vec3 PositionAt(const OutputPort& port) const;

private:
    void Reset() final;
    SharedVariable* FindGraphVariable(std::string_view name) const;
    [[noreturn]] void RefusePort(const OutputPort& port) const;

    std::string_view _defaultName;
    bool _isRunning = false;
    bool _isInterrupted = false;
};

class OutputSkillTaskNode : public BaseSkillTaskNode {
public:
    using BaseSkillTaskNode::BaseSkillTaskNode;

    void CachePorts() override;
    ISkillTaskNode* Next() override { return CachedOutputNode(_cachedNext, next); }
    ISkillTaskNode* Interrupted() override { return CachedOutputNode(_cachedInterrupt, interrupt); }
    Value PortValue(const NodePort&) const override { return 0; }

    OutputPort interrupt;
    OutputPort next;

private:
    ISkillTaskNode* _cachedNext = nullptr;
    ISkillTaskNode* _cachedInterrupt = nullptr;
};

/// The base of nearly every action.
class TwoSideSkillNode : public OutputSkillTaskNode {
public:
    using OutputSkillTaskNode::OutputSkillTaskNode;

    InputPort inputPort;
};

/// An action that holds its chain until its OnUpdate has ended.
class WaitingSkillNode : public TwoSideSkillNode {
public:
    using TwoSideSkillNode::TwoSideSkillNode;

    bool Instant() const final { return false; }
};

/// Never a step: other nodes reach it through a port of theirs and ask it for something.
class DataSkillNode : public BaseSkillTaskNode {
public:
    void CachePorts() final {}
    ISkillTaskNode* Next() final { return nullptr; }
    ISkillTaskNode* Interrupted() final { return nullptr; }

    InputPort input;
};

/// Where every use begins.
class StartTaskNode : public OutputSkillTaskNode {
public:
    StartTaskNode() : OutputSkillTaskNode("Start") {}

    Routine OnUpdate() override;
};

/// Where the interrupt branch begins, a frame after the skill was interrupted.
class InterruptTaskNode : public BaseSkillTaskNode {
public:
    InterruptTaskNode() : BaseSkillTaskNode("Interrupt") {}

    void CachePorts() override { _cachedNext = GetOutputNode(next.Name()); }
    ISkillTaskNode* Next() override { return CachedOutputNode(_cachedNext, next); }
    ISkillTaskNode* Interrupted() override { return nullptr; }
    Routine OnUpdate() override;
    Value PortValue(const NodePort&) const override { return 0; }

    OutputPort next;
    InputPort input;

private:
    ISkillTaskNode* _cachedNext = nullptr;
};

/// Chooses between two successors.
///
/// Conditions are asked as the graph is built, before any variable has been written, so they must
/// not fail on an empty one.
class ConditionTaskNode : public BaseSkillTaskNode {
public:
    bool CanLaunch() final { return IsAvailableToStart(); }
    void CachePorts() final;
    ISkillTaskNode* Next() final;
    ISkillTaskNode* Interrupted() final { return CachedOutputNode(_interruptNode, interrupt); }

    virtual bool ConditionResult() = 0;

    InputPort input;
    OutputPort interrupt;
    OutputPort trueResult;
    OutputPort falseResult;

protected:
    /// By default there must be a node for "true", and one for "false" while that is the result.
    virtual bool IsAvailableToStart();

private:
    ISkillTaskNode* _trueNode = nullptr;
    ISkillTaskNode* _falseNode = nullptr;
    ISkillTaskNode* _interruptNode = nullptr;
};

/// A point or a direction, worked out whenever it is asked for.
class IPositionProvider {
public:
    virtual ~IPositionProvider() = default;
    virtual Vec3 Position() const = 0;
};

} // namespace korvath
