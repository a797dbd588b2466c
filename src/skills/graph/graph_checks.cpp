/*
 * Refuses a skill graph that could not run, by throwing std::invalid_argument at the first problem
 * found. One pass over the nodes checks their shared variables against the graph's declarations,
 * searches for loops of instant nodes and counts the entry nodes. The counts are judged after the
 * pass, and last come the variables that the skill itself writes, which must be of the right kind.
 */
#include "skills/graph/graph_checks.h"

#include "skills/graph/skill_context.h"
#include "skills/graph/skill_context_utility.h"

#include <fmt/format.h>
#include <map>

namespace korvath {
namespace {

[[noreturn]] void Refuse(const GraphNode& node, std::string_view fault) {
    throw std::invalid_argument(
        fmt::format("the node \"{}\" ({}) {}", node.Key(), node.Name(), fault));
}

void CheckVariables(const SkillContext& graph, BaseSkillTaskNode& node) {
    for (const SharedVariable* variable : node.Variables()) {
        if (!variable->isShared) {
            continue;
        }
        const SharedVariable* declared = graph.GetVariable(variable->name);
        if (!declared) {
            Refuse(node, fmt::format("uses the undeclared variable \"{}\"", variable->name));
        }
        if (!variable->CanLinkTo(*declared)) {
            Refuse(node, fmt::format("wants {}, but \"{}\" holds {}", variable->HeldType().Name(),
                                     variable->name, declared->HeldType().Name()));
        }
    }
}

template <class Variable>
void CheckKindOf(const SkillContext& graph, std::string_view key) {
    const SharedVariable* declared = graph.GetVariable(key);
    // An undeclared key passes; a declared one must accept the kind that a blank Variable holds.
    if (declared && !Variable().CanLinkTo(*declared)) {
        throw std::invalid_argument(
            fmt::format("the skill writes {} to \"{}\"", Variable().HeldType().Name(), key));
    }
}

class InstantLoopSearch {
public:
    void Visit(const BaseSkillTaskNode& node) {
        // A node that is not instant ends the path here, so a loop that runs through it is
        // accepted.
        if (!node.Instant()) {
            return;
        }
        // True while the node is on the current path, false once all behind it is searched. For A
        // to B to A, the second visit to A finds true and is refused; where B and C both lead to
        // D, the second visit to D finds false and returns. The entry is used again after the
        // recursion, which works because insertions leave std::map iterators valid.
        const auto [entry, isNew] = _isOnPath.emplace(&node, true);
        if (!isNew && entry->second) {
            Refuse(node, "lies on a loop of instant nodes");
        }
        if (!isNew) {
            return;
        }
        for (const char* port : {"next", "trueResult", "falseResult", "parallel"}) {
            for (const ISkillTaskNode* successor : node.GetOutputNodes(port)) {
                Visit(dynamic_cast<const BaseSkillTaskNode&>(*successor));
            }
        }
        entry->second = false;
    }

private:
    std::map<const BaseSkillTaskNode*, bool> _isOnPath;
};

} // namespace

void CheckSkillGraph(const SkillContext& graph) {
    // One search serves the whole pass, so no node is searched through twice.
    InstantLoopSearch loops;
    int starts = 0;
    int interruptEntries = 0;
    for (const std::unique_ptr<GraphNode>& each : graph.Nodes()) {
        if (auto* node = dynamic_cast<BaseSkillTaskNode*>(each.get())) {
            CheckVariables(graph, *node);
            loops.Visit(*node);
            starts += dynamic_cast<StartTaskNode*>(node) ? 1 : 0;
            interruptEntries += dynamic_cast<InterruptTaskNode*>(node) ? 1 : 0;
        }
    }
    if (starts != 1 || interruptEntries > 1) {
        throw std::invalid_argument(
            "a graph has one StartTaskNode, and at most one InterruptTaskNode");
    }

    using namespace SkillContextUtility;
    CheckKindOf<UnitSharedVariable>(graph, UnitVariableKey);
    CheckKindOf<UnitListSharedVariable>(graph, EnemyTargetsKey);
    CheckKindOf<ButtonStateSharedVariable>(graph, SkillButtonVariableKey);
    CheckKindOf<Vector2SharedVariable>(graph, UsageRangeVariableKey);
    CheckKindOf<BoolSharedVariable>(graph, AutoMoveToEnemyKey);
    CheckKindOf<Vector2SharedVariable>(graph, JoystickKey);
}

} // namespace korvath
