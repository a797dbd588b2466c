#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/reflection/value.h"

namespace korvath {

class GraphFolder;
class GraphNode;
class NodeGraph;

/// One end of any number of connections. No value flows through it.
class NodePort {
public:
    NodePort() = default;
    NodePort(const NodePort&) = delete;
    NodePort& operator=(const NodePort&) = delete;

    const std::string& Name() const { return _name; }
    /// What the port is typed as for whoever draws the graph, such as "float"; empty when its node
    /// gives no type. A port field gives it with the tag "port value" in its description.
    const std::string& ValueType() const { return _valueType; }
    GraphNode& Node() const { return *_node; }
    /// The ports at the far ends, in the order they were connected.
    std::span<NodePort* const> Connections() const { return _connections; }
    /// The far end of the first connection, or null.
    NodePort* Connection() const { return _connections.empty() ? nullptr : _connections.front(); }
    GraphNode* ConnectedNode() const {
        return _connections.empty() ? nullptr : _connections.front()->_node;
    }

private:
    friend class GraphNode;
    friend class NodeGraph;

    std::string _name;
    std::string _valueType;
    GraphNode* _node = nullptr;
    std::vector<NodePort*> _connections;
};

/// A node has a port for each field of these types that its description lists, named as listed.
class InputPort final : public NodePort {};
class OutputPort final : public NodePort {};

/// A node of a NodeGraph, which owns it. Derived classes must be described.
class GraphNode : public virtual Tracked {
public:
    GraphNode() = default;
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    /// Unique in its graph.
    const std::string& Key() const { return _key; }
    /// For people; its class's name unless Reset or the data gives another.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    NodeGraph& Graph() const { return *_graph; }
    /// Null when it lies in no folder.
    GraphFolder* Folder() const { return _folder; }

    std::span<InputPort* const> Inputs() const { return _inputs; }
    std::span<OutputPort* const> Outputs() const { return _outputs; }
    /// Null when it has no such port.
    InputPort* FindInput(std::string_view name) const;
    OutputPort* FindOutput(std::string_view name) const;

    /// The value that the node gives at one of its ports when asked; nothing by default.
    virtual Value PortValue(const NodePort& port) const;

protected:
    /// Called when the node has joined its graph, before its fields are read.
    virtual void Reset() {}

    void AddPort(InputPort& port, std::string name, std::string valueType = {});
    void AddPort(OutputPort& port, std::string name, std::string valueType = {});

private:
    friend class NodeGraph;

    void AddDescribedPorts();

    std::string _key;
    std::string _name;
    NodeGraph* _graph = nullptr;
    GraphFolder* _folder = nullptr;
    std::vector<InputPort*> _inputs;
    std::vector<OutputPort*> _outputs;
};

/// Groups nodes of its graph. A connection across its border is not attached to the inner node but
/// to a port of the folder that stands for the inner port. Folders do not nest.
class GraphFolder : public GraphNode {
public:
    std::span<GraphNode* const> InnerNodes() const { return _innerNodes; }
    /// The name of the folder's port for a port of an inner node: "<port>_<the node's key>".
    static std::string PortNameFor(const GraphNode& inner, std::string_view portName);

private:
    friend class NodeGraph;

    InputPort& Expose(const InputPort& inner);
    OutputPort& Expose(const OutputPort& inner);

    std::vector<GraphNode*> _innerNodes;
    std::deque<InputPort> _exposedInputs;
    std::deque<OutputPort> _exposedOutputs;
};

} // namespace korvath
