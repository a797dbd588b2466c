#pragma once

#include "engine/node_graph/node_graph.h"
#include "engine/reflection/data_reader.h"

namespace korvath {

/// Reads the "nodes" of a graph, and then makes the connections that they name.
class GraphReader {
public:
    GraphReader(NodeGraph& graph, DataReader& reader) : _graph(graph), _reader(reader) {}

    void Read(const Json& graph);

private:
    /// A connection to make once every node exists.
    struct Link {
        OutputPort* from;
        /// A node's key, with ".port" after it for any input but its first.
        std::string target;
        std::string location;
    };

    void ReadNodesOf(const Json& owner, GraphFolder* folder);
    /// These two return the first node they made.
    GraphNode& ReadChain(const Json& items, const std::string& key, GraphFolder* folder);
    GraphNode& ReadNode(const Json& json, const std::string& key, GraphFolder* folder);
    void ReadFields(const Json& json, GraphNode& node);
    void ReadTargets(const Json& json, OutputPort& from);
    void Connect(const Link& link);

    NodeGraph& _graph;
    DataReader& _reader;
    std::vector<Link> _links;
};

} // namespace korvath
