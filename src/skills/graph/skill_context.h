#pragma once

#include "engine/core/event.h"
#include "engine/node_graph/node_graph.h"
#include "skills/graph/task_node.h"
#include "utility/routines/coroutine_container.h"

#include <deque>

namespace korvath {

class IActiveSkill;

/// A skill graph as its nodes and its skill see it.
class ISkillContext : public virtual Tracked {
public:
    using VariableList = std::vector<std::unique_ptr<SharedVariable>>;

    virtual Handle<IActiveSkill> Launcher() const = 0;
    virtual const VariableList& Variables() const = 0;
    virtual bool HasInterruptNodes() const = 0;
    /// Makes a copy ready to run. Throws when it has no start node.
    virtual void Build(IActiveSkill& skillLauncher) = 0;
    /// Runs the chain from `node` beside the walk.
    virtual ICoroutineContainer& StartParallelTask(ISkillTaskNode* node) = 0;
    virtual void StopParallelTasks() = 0;
    virtual void HandleAnimatorEvent(std::string_view eventName) = 0;
    /// One walk from the start node, for the caller to run.
    virtual Routine OnUpdate() = 0;
    /// The interrupt branch. Stop the walk before running it.
    virtual Routine OnInterrupt() = 0;
    /// Null when there is none of that name.
    virtual SharedVariable* GetVariable(std::string_view name) const = 0;
};

/// A skill written as a graph of task nodes, and the interpreter that walks it. Each skill runs a
/// Copy of its own. See docs/formats/skill_graphs.md.
class SkillContext final : public NodeGraph, public ISkillContext {
public:
    Handle<IActiveSkill> Launcher() const override { return _skillLauncher; }
    const VariableList& Variables() const override { return _variables.list; }
    bool HasInterruptNodes() const override;
    void Build(IActiveSkill& skillLauncher) override;
    ICoroutineContainer& StartParallelTask(ISkillTaskNode* node) override;
    void StopParallelTasks() override;
    void HandleAnimatorEvent(std::string_view eventName) override;
    Routine OnUpdate() override;
    Routine OnInterrupt() override;
    SharedVariable* GetVariable(std::string_view name) const override;

    /// There is at most one start node and one interrupt entry: asking for a second gives the
    /// first.
    GraphNode& AddNode(const TypeInfo& type) override;
    /// Takes what is left of a stopped interrupt branch now, leaving out its waits.
    void FinishInterruptAtOnce();
    /// Whether the last walk stopped because a unit that a variable held was destroyed.
    bool LostAUnit() const { return _lostAUnit; }
    /// An error in the walk or the interrupt branch passes to whoever runs it; these have nobody.
    const Event<const std::exception&>& OnParallelTaskFailed() const {
        return _onParallelTaskFailed;
    }

    bool autoSave = true;
    std::string description = "There is a skill";

private:
    KORVATH_REFLECTED;

    struct DeclaredVariables {
        void ReadData(const Json& json, DataReader& reader);

        VariableList list;
    };

    template <class Node>
    Node* FirstNode() const;
    void SetNode(ISkillTaskNode* node);
    Routine ParallelTask(Handle<ISkillTaskNode> node);
    /// True when a unit that was alive in `held` at the last step is gone from a variable that
    /// still holds it. Updates `held` to the units held now.
    bool LostAHeldUnit(std::vector<Identity>& held) const;

    DeclaredVariables _variables;
    std::vector<ISkillTaskNode*> _taskNodes;
    ISkillTaskNode* _currentNode = nullptr;
    /// Those that have stopped are kept for reuse, as a task may stop itself.
    std::deque<CoroutineContainer> _parallelTasks;
    Handle<IActiveSkill> _skillLauncher;
    Event<const std::exception&> _onParallelTaskFailed;
    // A routine that is stopped from inside runs on to its next wait. These tell it to take no
    // further step.
    unsigned _walkNumber = 0;
    unsigned _parallelRound = 0;
    bool _lostAUnit = false;
};

} // namespace korvath
