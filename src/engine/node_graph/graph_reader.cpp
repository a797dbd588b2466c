/*
 * Builds a graph from JSON in two passes. The first inserts the nodes and reads their fields,
 * calling itself for folders, chains and nodes written inside a connection, and notes each
 * connection in `_links` as text. The second resolves those texts, so a connection may name a node
 * that comes later in the data. The `Step` objects keep track of the place in the data for error
 * messages.
 */
#include "engine/node_graph/graph_reader.h"

#include <fmt/format.h>

namespace korvath {

void GraphReader::Read(const Json& graph) {
    ReadNodesOf(graph, nullptr);
    for (const Link& link : _links) {
        Connect(link);
    }
}

// Without "nodes" there is nothing to read, which is no error.
void GraphReader::ReadNodesOf(const Json& owner, GraphFolder* folder) {
    const Json* nodes = owner.Find("nodes");
    if (!nodes) {
        return;
    }
    const DataReader::Step inNodes(_reader, "nodes");
    if (!nodes->IsObject()) {
        _reader.Fail("expected an object that gives each node or chain a key");
    }
    for (const auto& [key, json] : nodes->Members()) {
        const DataReader::Step step(_reader, key);
        ReadNode(json, key, folder);
    }
}

// Links each item's "next" port to the item after it and returns the first node, so that a
// connection to the chain leads to its start. `key` goes to that first node only.
GraphNode& GraphReader::ReadChain(const Json& items, const std::string& key, GraphFolder* folder) {
    if (!items.IsArray() || items.Size() == 0 || !items[0].IsObject()) {
        _reader.Fail("a chain is an array that begins with a node");
    }
    GraphNode* first = nullptr;
    GraphNode* previous = nullptr;
    for (std::size_t index = 0; index < items.Size(); ++index) {
        const DataReader::Step step(_reader, index);
        const Json& item = items[index];
        if (!first) {
            first = previous = &ReadNode(item, key, folder);
            continue;
        }
        OutputPort* next = previous ? previous->FindOutput("next") : nullptr;
        // The port must not be given a target in the item itself as well. An item that is a
        // {"chain": ...} yields its first node, whose "next" may be in use, and having no "$type"
        // it cannot be followed.
        if (!next || items[index - 1].Contains("next") || !items[index - 1].Contains("$type")) {
            _reader.Fail("what comes before this in the chain has no free \"next\" port");
        }
        // A string names a node described elsewhere. It ends the chain: `previous` becomes null,
        // and an item after it fails the check above.
        previous = item.IsString() ? nullptr : &ReadNode(item, {}, folder);
        _links.push_back({next, previous ? previous->Key() : item.AsString(), _reader.Location()});
    }
    return *first;
}

GraphNode& GraphReader::ReadNode(const Json& json, const std::string& key, GraphFolder* folder) {
    if (json.IsArray()) {
        return ReadChain(json, key, folder);
    }
    if (const Json* chain = json.Find("chain"); chain && json.Size() == 1) {
        const DataReader::Step step(_reader, "chain");
        return ReadChain(*chain, key, folder);
    }
    // A key given by the owner wins; "$key" counts only for nodes in chains and connections, which
    // come without one.
    const std::string& chosenKey =
        key.empty() && json.Contains("$key") ? json["$key"].AsString() : key;
    // `Connect` splits a target at its first ".", so a key with a dot could not be found.
    if (_graph.FindNode(chosenKey) || chosenKey.find_first_of(".#") != std::string::npos) {
        _reader.Fail(
            fmt::format("the key \"{}\" is taken, or has a \".\" or \"#\" in it", chosenKey));
    }
    // The node joins its folder here, before its fields are read, because nodes written inside its
    // connections are put in the same folder.
    GraphNode& node =
        _graph.Insert(_reader.ChooseType(json, TypeOf<GraphNode>()), chosenKey, folder);
    ReadFields(json, node);
    if (auto* inner = dynamic_cast<GraphFolder*>(&node)) {
        if (folder) {
            _reader.Fail("a folder cannot lie inside another");
        }
        ReadNodesOf(json, inner);
    }
    return node;
}

// Ports come before members, so a name that is an output port is read as connections. Names with
// "$", other than "$name", are skipped here, and so is "nodes" in a folder, which `ReadNode` reads
// afterwards.
void GraphReader::ReadFields(const Json& json, GraphNode& node) {
    const ObjectRef object = ObjectRef::Of(node);
    for (const auto& [name, value] : json.Members()) {
        if (OutputPort* port = node.FindOutput(name)) {
            const DataReader::Step step(_reader, name);
            ReadTargets(value, *port);
        } else if (node.FindInput(name)) {
            _reader.Fail("a connection is written at its output port, not at " + name);
        } else if (name == "$name") {
            node.SetName(value.AsString());
        } else if (!name.starts_with('$') && !(name == "nodes" && object.As<GraphFolder>())) {
            _reader.ReadNamedMember(name, value, object);
        }
    }
    _reader.Validate(object);
}

// An array here is a list of targets, not a chain; a chain must be written as {"chain": [...]}.
// Null makes no connection.
void GraphReader::ReadTargets(const Json& json, OutputPort& from) {
    if (json.IsArray()) {
        for (std::size_t index = 0; index < json.Size(); ++index) {
            const DataReader::Step step(_reader, index);
            ReadTargets(json[index], from);
        }
    } else if (!json.IsNull()) {
        const std::string target =
            json.IsString() ? json.AsString() : ReadNode(json, {}, from.Node().Folder()).Key();
        _links.push_back({&from, target, _reader.Location()});
    }
}

// "door.open" means port "open" of node "door", and "door" alone its first input. A folder has no
// such default, so its port must be named.
void GraphReader::Connect(const Link& link) {
    const std::size_t dot = link.target.find('.');
    const GraphNode* node = _graph.FindNode(std::string_view(link.target).substr(0, dot));
    if (!node) {
        // The reader has left this place by now, so the message uses the location saved with the
        // link.
        throw DataError(fmt::format("{}: there is no node \"{}\"", link.location, link.target));
    }
    InputPort* port = nullptr;
    if (dot != std::string::npos) {
        port = node->FindInput(std::string_view(link.target).substr(dot + 1));
    } else if (!node->Inputs().empty() && !dynamic_cast<const GraphFolder*>(node)) {
        port = node->Inputs().front();
    }
    if (!port) {
        throw DataError(fmt::format("{}: \"{}\" ({}) has no such input port", link.location,
                                    link.target, node->Name()));
    }
    _graph.Connect(*link.from, *port);
}

} // namespace korvath
