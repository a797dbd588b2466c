#pragma once

#include "skills/graph/task_node.h"

#include <map>

namespace korvath {

/// Groups nodes for the author. The walk passes through its border as if it were not there.
class FolderNode final : public GraphFolder, public ISkillTaskNode {
public:
    /// The node that owns the port or, for a folder's port, the inner node that it stands for.
    static ISkillTaskNode* NodeBehind(const NodePort& port);

    ISkillTaskNode* GetNodeInsideFolder(const std::string& inputPortName);
    ISkillTaskNode* GetNodeOutsideFolder(const GraphNode& nodeInCurrentFolder,
                                         std::string_view outputPortName);

    /// Builds its tables, once.
    void InitVariables() override;

    // It is never a step itself.
    bool IsRunning() const override { return false; }
    bool IsInterrupted() const override { return false; }
    std::string_view Description() const override { return "A group of nodes"; }
    bool CanLaunch() override { return false; }
    void CachePorts() override {}
    ISkillTaskNode* Next() override { return nullptr; }
    ISkillTaskNode* Interrupted() override { return nullptr; }
    bool Instant() const override { return true; }
    void Enter() override {}
    void Exit() override {}
    Routine OnUpdate() override { return {}; }
    void HandleAnimationEvent(std::string_view) override {}
    void Interrupt() override {}
    void Abandon() override {}

private:
    using NodesByPort = std::map<std::string, ISkillTaskNode*>;

    ISkillTaskNode* Find(const NodesByPort& table, const std::string& portName);

    bool isInitedVariables = false;
    NodesByPort inputNodes;
    NodesByPort outputNodes;
};

} // namespace korvath
