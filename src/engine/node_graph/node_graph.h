#pragma once

#include <memory>

#include "engine/content/asset_ref.h"
#include "engine/node_graph/graph_node.h"

namespace korvath {

class TypeInfo;

/// An ordered list of nodes and the connections between their ports. A described class derived from
/// it can add fields of its own. See docs/formats/node_graphs.md.
class NodeGraph : public Asset {
public:
    NodeGraph();
    NodeGraph(const NodeGraph&) = delete;
    NodeGraph& operator=(const NodeGraph&) = delete;
    ~NodeGraph() override;

    /// In the order they were written or added, those inside folders included.
    std::span<const std::unique_ptr<GraphNode>> Nodes() const { return _nodes; }
    /// Null when no node has that key.
    GraphNode* FindNode(std::string_view key) const;

    /// Adds a node of a described class, with a key of its own.
    virtual GraphNode& AddNode(const TypeInfo& type);
    /// Connecting the same two ports again does nothing.
    void Connect(OutputPort& from, InputPort& to);

    /// A graph of the same class, read afresh from the data that this one was read from: it shares
    /// no node or field with this one, and has none of the changes made since. Throws
    /// std::logic_error for a graph that was not read from data.
    template <class Graph = NodeGraph>
    std::unique_ptr<Graph> Copy() const {
        return std::unique_ptr<Graph>(&dynamic_cast<Graph&>(*ReadAgain().release()));
    }

    void ReadData(const Json& json, DataReader& reader);
    Json ToJson() const;

private:
    friend class GraphReader;

    struct Source {
        Json json;
        std::string location;
    };

    GraphNode& Insert(const TypeInfo& type, std::string key, GraphFolder* folder);
    std::unique_ptr<NodeGraph> ReadAgain() const;

    std::vector<std::unique_ptr<GraphNode>> _nodes;
    std::shared_ptr<const Source> _source;
};

} // namespace korvath
