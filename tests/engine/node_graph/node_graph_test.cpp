/*
 * Reads small graphs from JSON through the described types and checks the wiring that comes out: a
 * deep copy, links across a folder's border, and the messages for graphs that can't be wired. The
 * descriptions further down tie the field names in the JSON to the members that they fill. Nodes
 * are then looked up by key and followed from output to output.
 */
#include "engine/node_graph/node_graph.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflection/describe.h"

namespace korvath {

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

struct Stop : GraphNode {
    // The error messages quote this name, and a node keeps it unless its JSON gives a "$name", as
    // the spur does.
    void Reset() override { SetName("A stop"); }

    InputPort input;
    OutputPort next;
    OutputPort branches;
    std::shared_ptr<int> fare;
};

struct Route : NodeGraph {
    std::string title;
};

std::unique_ptr<Route> ReadRoute(std::string_view text) {
    return DataReader("route").Read<std::unique_ptr<Route>>(Json::Parse(text));
}

// Null when nothing is connected; the output itself must exist, since it is used unchecked.
GraphNode* Next(const GraphNode* node) {
    return node->FindOutput("next")->ConnectedNode();
}

} // namespace

KORVATH_DESCRIBE(Stop) {
    type.Field("input", &Self::input)
        .Tag("port value", "double")
        .Field("next", &Self::next)
        .Tag("port value", "float")
        .Field("branches", &Self::branches)
        .Field("fare", &Self::fare);
}

KORVATH_DESCRIBE(Route) {
    type.Field("title", &Self::title);
}

TEST(NodeGraphTest, ACopyHasTheSameOrderedConnectionsAndSharesNothing) {
    // A list is a chain: what stands in it leads on from "next" to what follows, and a string
    // refers to a node by its key. The first takes the list's key, so here a leads to b and b back
    // to a, a loop that the copy has to keep.
    const auto original = ReadRoute(R"({"title": "Circle", "nodes": {
        "a": [{"$type": "Stop", "fare": 2},
              {"$type": "Stop", "$key": "b", "branches": ["z", {"chain": [{"$type": "Stop", "$name": "Spur"}, "z"]}]},
              "a"],
        "z": {"$type": "Stop"}}})");
    const auto copy = original->Copy<Route>();
    const auto* a = dynamic_cast<Stop*>(copy->FindNode("a"));
    const auto* b = dynamic_cast<Stop*>(copy->FindNode("b"));

    EXPECT_EQ(copy->title, "Circle");
    EXPECT_EQ(a->Name(), "A stop");
    EXPECT_EQ(&a->Graph(), copy.get());
    EXPECT_EQ(*a->fare, 2);
    // Both fares are 2; the pointers are compared, so a copy that shared the number would fail.
    EXPECT_NE(a->fare, dynamic_cast<Stop*>(original->FindNode("a"))->fare);
    EXPECT_EQ(Next(a), b);
    EXPECT_EQ(Next(b), a);
    ASSERT_EQ(b->branches.Connections().size(), 2u);
    EXPECT_EQ(b->branches.ConnectedNode(), copy->FindNode("z"));
    const GraphNode& spur = b->branches.Connections()[1]->Node();
    EXPECT_EQ(spur.Name(), "Spur");
    EXPECT_EQ(Next(&spur), copy->FindNode("z"));
}

TEST(NodeGraphTest, ConnectionsAcrossAFoldersBorderGoThroughItsPorts) {
    const auto route = ReadRoute(R"({"nodes": {
        "start": {"$type": "Stop", "next": "a"},
        "town": {"$type": "GraphFolder", "nodes": {"a": [{"$type": "Stop"}, {"$type": "Stop", "$key": "b"}, "end"]}},
        "end": {"$type": "Stop"}}})");
    const GraphNode* town = route->FindNode("town");
    EXPECT_EQ(route->FindNode("start")->FindOutput("next")->Connection(),
              town->FindInput("input_a"));
    EXPECT_EQ(Next(route->FindNode("a")), route->FindNode("b"));
    // The way on to "end" leaves the folder, so it shows at the folder's port next_b and not at
    // b's own output.
    EXPECT_EQ(Next(route->FindNode("b")), nullptr);
    EXPECT_EQ(route->FindNode("b")->Folder(), town);
    EXPECT_EQ(town->FindOutput("next_b")->ConnectedNode(), route->FindNode("end"));
    // A folder's port has the tag of the inner port it stands for; branches has none, hence the
    // empty type below.
    EXPECT_EQ(town->FindOutput("next_b")->ValueType(), "float");
    EXPECT_EQ(town->FindInput("input_a")->ValueType(), "double");
    EXPECT_EQ(route->FindNode("end")->FindOutput("branches")->ValueType(), "");
}

TEST(NodeGraphTest, BrokenGraphsNameThePath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": {"$type": "Stop", "next": "b"}})", "a.next: there is no node \"b\""},
        {R"({"a": {"$type": "Stop", "next": "a.side"}})",
         "a.next: \"a.side\" (A stop) has no such input"},
        {R"({"a": [{"$type": "Stop"}, {"$type": "Stop", "$key": "a"}]})",
         "a[1]: the key \"a\" is taken"},
        {R"({"a": [{"$type": "Stop", "next": "a"}, "a"]})", "a[1]: what comes before"},
        {R"({"a": {"$type": "Stop", "far": 1}})", "a.far: unknown field"},
    };
    for (const auto& [nodes, message] : cases) {
        // The prefix joins the reader's name to the path: "route: nodes." and then, say, "a.next:
        // ...".
        EXPECT_THAT([&] { ReadRoute(std::string("{\"nodes\":") + nodes + "}"); },
                    ThrowsMessage<DataError>(HasSubstr(std::string("route: nodes.") + message)));
    }
}

} // namespace korvath
