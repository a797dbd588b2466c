/*
 * Resolves links across a folder's border, so that a walk over the graph meets the nodes on either
 * side and not the folder. Two tables, keyed by the folder's own port names, hold the inner node
 * behind an exposed input and the outer node behind a connected output. Lookups go through Find,
 * which builds the tables on first use; filling the outputs may in turn ask another folder through
 * NodeBehind.
 */
#include "skills/graph/folder_node.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"

namespace korvath {

ISkillTaskNode* FolderNode::NodeBehind(const NodePort& port) {
    if (auto* folder = dynamic_cast<FolderNode*>(&port.Node())) {
        return folder->Find(folder->inputNodes, port.Name());
    }
    return dynamic_cast<ISkillTaskNode*>(&port.Node());
}

ISkillTaskNode* FolderNode::GetNodeInsideFolder(const std::string& inputPortName) {
    ISkillTaskNode* node = Find(inputNodes, inputPortName);
    Log::Write(node ? LogLevel::Info : LogLevel::Error, "Try get input " + inputPortName);
    return node;
}

ISkillTaskNode* FolderNode::GetNodeOutsideFolder(const GraphNode& nodeInCurrentFolder,
                                                 std::string_view outputPortName) {
    return Find(outputNodes, PortNameFor(nodeInCurrentFolder, outputPortName));
}

void FolderNode::InitVariables() {
    // Marked first, and the inputs filled first, because two folders may lead into each other.
    if (std::exchange(isInitedVariables, true)) {
        return;
    }
    for (GraphNode* inner : InnerNodes()) {
        for (const InputPort* port : inner->Inputs()) {
            if (const InputPort* exposed = FindInput(PortNameFor(*inner, port->Name()))) {
                // An inner node that is no ISkillTaskNode is stored as null, so to a caller of
                // Find it looks the same as a missing name.
                inputNodes[exposed->Name()] = dynamic_cast<ISkillTaskNode*>(inner);
            }
        }
    }
    for (const OutputPort* exposed : Outputs()) {
        if (exposed->Connection()) {
            outputNodes[exposed->Name()] = NodeBehind(*exposed->Connection());
        }
    }
}

ISkillTaskNode* FolderNode::Find(const NodesByPort& table, const std::string& portName) {
    InitVariables();
    const auto found = table.find(portName);
    return found == table.end() ? nullptr : found->second;
}

KORVATH_DESCRIBE(FolderNode) {}

} // namespace korvath
