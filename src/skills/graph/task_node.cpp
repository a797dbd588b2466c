/*
 * Gives task nodes their shared behaviour: linking variables to the graph's, finding the nodes
 * behind their ports and keeping track of whether they run. InitVariables and then CachePorts
 * prepare a node; after that the graph calls Enter, perhaps OnUpdate, and Exit on each visit. Port
 * lookups see through folders, so a node need not know whether its neighbour lies inside or
 * outside one. Condition nodes choose their successor by evaluating the condition when Next is
 * called.
 */
#include "skills/graph/task_node.h"

#include "engine/reflection/describe.h"
#include "skills/graph/folder_node.h"
#include "skills/graph/skill_context.h"
#include "skills/graph/skill_context_utility.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/damage_object.h"

#include <fmt/format.h>

namespace korvath {

void BaseSkillTaskNode::InitVariables() {
    for (SharedVariable* variable : Variables()) {
        // Link gets null when the graph declares no variable of that name, or is no ISkillContext
        // at all.
        variable->Link(FindGraphVariable(variable->name));
    }
}

void BaseSkillTaskNode::Enter() {
    _isRunning = true;
    OnEnter();
}

void BaseSkillTaskNode::Exit() {
    // OnExit runs before the flags are cleared, so it can still tell whether the node was
    // interrupted.
    OnExit();
    _isRunning = false;
    _isInterrupted = false;
}

std::vector<SharedVariable*> BaseSkillTaskNode::Variables() {
    const ObjectRef self = ObjectRef::Of(*this);
    std::vector<SharedVariable*> variables;
    // Fields are found through the type table, so a shared variable that its class does not list
    // in KORVATH_DESCRIBE is never linked. The bases are visited too, as GetFields gives only a
    // class's own fields.
    for (const TypeInfo* type : SkillContextUtility::GetBaseClasses(self.Type())) {
        for (const MemberInfo* field : SkillContextUtility::GetFields(*type, true)) {
            variables.push_back(field->Address(self).As<SharedVariable>());
        }
    }
    return variables;
}

ISkillTaskNode* BaseSkillTaskNode::GetOutputNode(std::string_view portName) const {
    const OutputPort* port = FindOutput(portName);
    if (!port) {
        return nullptr;
    }
    // A port with no connection of its own may still lead out through the folder around this node,
    // so the folder is asked. A port that ends at a folder is followed to the node inside. Only a
    // direct neighbour is tested with CanLaunch here.
    if (!port->Connection()) {
        auto* folder = dynamic_cast<FolderNode*>(Folder());
        return folder ? folder->GetNodeOutsideFolder(*this, portName) : nullptr;
    }
    if (auto* folder = dynamic_cast<FolderNode*>(port->ConnectedNode())) {
        return folder->GetNodeInsideFolder(port->Connection()->Name());
    }
    auto* node = dynamic_cast<ISkillTaskNode*>(port->ConnectedNode());
    return node && node->CanLaunch() ? node : nullptr;
}

std::vector<ISkillTaskNode*> BaseSkillTaskNode::GetOutputNodes(std::string_view portName) const {
    const OutputPort* exposed =
        Folder() ? Folder()->FindOutput(GraphFolder::PortNameFor(*this, portName)) : nullptr;
    std::vector<ISkillTaskNode*> nodes;
    // Connections of the node's own port come first, then those of the port by which its folder
    // exposes it. A node reached by both is listed twice.
    for (const OutputPort* port : {static_cast<const OutputPort*>(FindOutput(portName)), exposed}) {
        for (const NodePort* end : port ? port->Connections() : std::span<NodePort* const>()) {
            if (ISkillTaskNode* node = FolderNode::NodeBehind(*end)) {
                nodes.push_back(node);
            }
        }
    }
    return nodes;
}

ConditionTaskNode* BaseSkillTaskNode::GetConditionalOutputNode(std::string_view portName) const {
    // Looks at the direct neighbour only: a condition behind a folder is not found.
    const OutputPort* port = FindOutput(portName);
    return port ? dynamic_cast<ConditionTaskNode*>(port->ConnectedNode()) : nullptr;
}

ISkillContext& BaseSkillTaskNode::Context() const {
    // Throws std::bad_cast in a graph that is no skill context, where FindGraphVariable gives null
    // instead.
    return dynamic_cast<ISkillContext&>(Graph());
}

DamageObject BaseSkillTaskNode::ConstructDamage(const DamageSharedVariable& damage) const {
    const std::shared_ptr<DamageObject> attack = damage.Get();
    if (!attack) {
        throw std::invalid_argument(Name() + " has no damage");
    }
    return Context().Launcher()->ConstructDamage(*attack);
}

ISkillTaskNode* BaseSkillTaskNode::CachedOutputNode(ISkillTaskNode*& cache,
                                                    const OutputPort& port) const {
    // Null is not remembered: if the node could not launch when CachePorts ran, it is looked up
    // again at each call. Once found it is kept without asking CanLaunch again, until CachePorts
    // overwrites it.
    if (!cache) {
        cache = GetOutputNode(port.Name());
    }
    return cache;
}

Vec3 BaseSkillTaskNode::PositionAt(const OutputPort& port) const {
    return NodeAt<IPositionProvider>(port).Position();
}

void BaseSkillTaskNode::Reset() {
    if (!_defaultName.empty()) {
        SetName(std::string(_defaultName));
    }
}

SharedVariable* BaseSkillTaskNode::FindGraphVariable(std::string_view name) const {
    const auto* context = dynamic_cast<const ISkillContext*>(&Graph());
    return context ? context->GetVariable(name) : nullptr;
}

void BaseSkillTaskNode::RefusePort(const OutputPort& port) const {
    throw std::invalid_argument(
        fmt::format("{} has no fitting node at its port \"{}\"", Name(), port.Name()));
}

void OutputSkillTaskNode::CachePorts() {
    _cachedNext = GetOutputNode(next.Name());
    _cachedInterrupt = GetOutputNode(interrupt.Name());
}

Routine StartTaskNode::OnUpdate() {
    co_await NextFrame();
}

Routine InterruptTaskNode::OnUpdate() {
    // The interrupt branch awaits this even if the node is instant; FinishInterruptAtOnce skips
    // it.
    co_await NextFrame();
}

void ConditionTaskNode::CachePorts() {
    _trueNode = GetOutputNode(trueResult.Name());
    _falseNode = GetOutputNode(falseResult.Name());
    _interruptNode = GetOutputNode(interrupt.Name());
}

ISkillTaskNode* ConditionTaskNode::Next() {
    return ConditionResult() ? CachedOutputNode(_trueNode, trueResult)
                             : CachedOutputNode(_falseNode, falseResult);
}

bool ConditionTaskNode::IsAvailableToStart() {
    // The true branch is needed whatever the condition says, the false branch only while the
    // condition is false. With just a true branch connected, the node can start when the condition
    // holds and not otherwise.
    return CachedOutputNode(_trueNode, trueResult) &&
           (ConditionResult() || CachedOutputNode(_falseNode, falseResult));
}

// The port value types only tell a graph drawing how to show the ports; no value flows through
// them.
KORVATH_DESCRIBE(OutputSkillTaskNode) {
    type.Field("interrupt", &Self::interrupt)
        .Tag("port value", "int")
        .Field("next", &Self::next)
        .Tag("port value", "float");
}

KORVATH_DESCRIBE(TwoSideSkillNode) {
    // Some nodes have a parameter called "input".
    type.Field("inputPort", &Self::inputPort).Tag("port value", "double");
}

KORVATH_DESCRIBE(DataSkillNode) {
    type.Field("input", &Self::input);
}

KORVATH_DESCRIBE(StartTaskNode) {}

KORVATH_DESCRIBE(InterruptTaskNode) {
    type.Field("next", &Self::next)
        .Tag("port value", "float")
        .Field("input", &Self::input)
        .Tag("port value", "float");
}

KORVATH_DESCRIBE(ConditionTaskNode) {
    type.Field("input", &Self::input)
        .Field("interrupt", &Self::interrupt)
        .Field("trueResult", &Self::trueResult)
        .Field("falseResult", &Self::falseResult);
}

} // namespace korvath
