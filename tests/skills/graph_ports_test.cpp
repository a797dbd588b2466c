/*
 * Builds a small skill graph with one node of each of three types and checks a table of their
 * ports for declared type and value. The value read is an int 0 whatever type the port declares,
 * so a "float" port does not answer 0.0f.
 */
#include "skills/graph/skill_context.h"
#include "skills/graph/task_node.h"

#include <gtest/gtest.h>

namespace korvath {
namespace {

TEST(GraphPortsTest, StepNodesAnswerZeroAndTheirPortsCarryTheirDrawingTypes) {
    SkillContext graph;
    const GraphNode& start = graph.AddNode(TypeOf<StartTaskNode>());
    const GraphNode& entry = graph.AddNode(TypeOf<InterruptTaskNode>());
    const GraphNode& action = graph.AddNode(*TypeInfo::Find("LogTaskNode"));
    struct Case {
        const GraphNode& node;
        const char* port;
        const char* valueType;
    };
    const Case cases[] = {
        {start, "next", "float"},        {start, "interrupt", "int"}, {entry, "next", "float"},
        {entry, "input", "float"},       {action, "next", "float"},   {action, "interrupt", "int"},
        {action, "inputPort", "double"},
    };
    for (const auto& [node, portName, valueType] : cases) {
        const NodePort* port = node.FindOutput(portName);
        // The table does not say which side a port is on, so outputs are searched first and inputs
        // only when that finds nothing.
        port = port ? port : node.FindInput(portName);
        ASSERT_NE(port, nullptr) << node.Name() << "." << portName;
        EXPECT_EQ(port->ValueType(), valueType) << node.Name() << "." << portName;
        const Value value = node.PortValue(*port);
        // The type test comes first, so `As<int>` is reached only for a value that holds an int.
        EXPECT_TRUE(value.Is<int>() && value.As<int>() == 0) << node.Name() << "." << portName;
    }
}

} // namespace
} // namespace korvath
