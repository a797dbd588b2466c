/*
 * Builds a graph's nodes and port connections, and remembers the JSON it was read from. Reading
 * fills the graph's own fields first, then GraphReader makes the nodes. Copying and writing out
 * both go back to that kept JSON, so neither reflects later changes to the live graph.
 */
#include "engine/node_graph/node_graph.h"

#include <fmt/format.h>

#include "engine/node_graph/graph_reader.h"
#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(NodeGraph) {}

NodeGraph::NodeGraph() = default;

NodeGraph::~NodeGraph() = default;

GraphNode* NodeGraph::FindNode(std::string_view key) const {
    const auto found = std::ranges::find(_nodes, key, &GraphNode::Key);
    return found == _nodes.end() ? nullptr : found->get();
}

GraphNode& NodeGraph::AddNode(const TypeInfo& type) {
    return Insert(type, {}, nullptr);
}

GraphNode& NodeGraph::Insert(const TypeInfo& type, std::string key, GraphFolder* folder) {
    // Checked before the list is touched, so a refused type leaves the graph as it was.
    if (!type.IsA(TypeOf<GraphNode>()) || !type.Operations().create) {
        throw TypeError(type.Name() + " is not a described class of node");
    }
    GraphNode& node =
        *_nodes.emplace_back(ObjectRef(type.Operations().create(), type).As<GraphNode>());
    // The size already counts this node, so a third node added without a key becomes "#3".
    node._key = key.empty() ? fmt::format("#{}", _nodes.size()) : std::move(key);
    node._name = type.Name();
    node._graph = this;
    node._folder = folder;
    if (folder) {
        folder->_innerNodes.push_back(&node);
    }
    node.AddDescribedPorts();
    node.Reset();
    return node;
}

void NodeGraph::Connect(OutputPort& from, InputPort& to) {
    GraphFolder* leaves = from.Node().Folder();
    GraphFolder* enters = to.Node().Folder();
    // A folder stands in for its inner node only when the connection crosses its border: from
    // inside a folder to a node outside all folders, start is the exposed port and end is `to`
    // itself.
    NodePort& start = leaves && leaves != enters ? leaves->Expose(from) : from;
    NodePort& end = enters && leaves != enters ? enters->Expose(to) : to;
    if (std::ranges::find(start._connections, &end) == start._connections.end()) {
        start._connections.push_back(&end);
        end._connections.push_back(&start);
    }
}

void NodeGraph::ReadData(const Json& json, DataReader& reader) {
    // ReadAgain sets the source before reading, so the address test lets a copy go on sharing it.
    if (!_source || &json != &_source->json) {
        _source = std::make_shared<Source>(json, reader.Location());
    }
    _nodes.clear();
    for (const auto& [name, value] : json.Members()) {
        if (name != "nodes" && !name.starts_with('$')) {
            reader.ReadNamedMember(name, value, ObjectRef::Of(*this));
        }
    }
    GraphReader(*this, reader).Read(json);
}

Json NodeGraph::ToJson() const {
    Json json = _source ? _source->json : Json();
    json.Remove("$type");
    return json;
}

std::unique_ptr<NodeGraph> NodeGraph::ReadAgain() const {
    if (!_source) {
        throw std::logic_error("Only a graph that was read from data can be copied");
    }
    const TypeInfo& type = ObjectRef::Of(*this).Type();
    const ObjectRef made(type.Operations().create(), type);
    std::unique_ptr<NodeGraph> copy(made.As<NodeGraph>());
    copy->SetAssetId(AssetId());
    // Must come before ReadInto, whose JSON is this same object.
    copy->_source = _source;
    DataReader(_source->location).ReadInto(_source->json, made);
    return copy;
}

} // namespace korvath
