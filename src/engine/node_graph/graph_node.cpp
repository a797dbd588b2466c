/*
 * Gives nodes their ports and finds these by name. A node's port lists hold pointers only: the
 * ports themselves are fields of the derived node, found through its description, or lie in a
 * folder's own containers, where `Expose` makes them on demand. Either way `AddPort` names the
 * port and ties it to its node.
 */
#include "engine/node_graph/graph_node.h"

#include "engine/reflection/describe.h"

namespace korvath {

namespace {

// Of ports with the same name, the first added is found.
template <class Port>
Port* FindPort(const std::vector<Port*>& ports, std::string_view name) {
    const auto found = std::ranges::find(ports, name, &NodePort::Name);
    return found == ports.end() ? nullptr : *found;
}

} // namespace

KORVATH_DESCRIBE(GraphFolder) {}

InputPort* GraphNode::FindInput(std::string_view name) const {
    return FindPort(_inputs, name);
}

OutputPort* GraphNode::FindOutput(std::string_view name) const {
    return FindPort(_outputs, name);
}

Value GraphNode::PortValue(const NodePort&) const {
    return {};
}

// Keeps the port's address, so the port must stay where it is for as long as the node lists it. A
// name that is already taken is not refused.
void GraphNode::AddPort(InputPort& port, std::string name, std::string valueType) {
    port._name = std::move(name);
    port._valueType = std::move(valueType);
    port._node = this;
    _inputs.push_back(&port);
}

void GraphNode::AddPort(OutputPort& port, std::string name, std::string valueType) {
    port._name = std::move(name);
    port._valueType = std::move(valueType);
    port._node = this;
    _outputs.push_back(&port);
}

void GraphNode::AddDescribedPorts() {
    const ObjectRef self = ObjectRef::Of(*this);
    for (const MemberInfo* member : self.Type().Members()) {
        if (member->kind != MemberKind::Field) {
            continue;
        }
        const std::string* valueType = member->FindTag("port value");
        std::string typeName = valueType ? *valueType : std::string();
        // The type must match exactly; other fields are passed over.
        if (member->type == &TypeOf<InputPort>()) {
            AddPort(*member->Address(self).As<InputPort>(), member->name, std::move(typeName));
        } else if (member->type == &TypeOf<OutputPort>()) {
            AddPort(*member->Address(self).As<OutputPort>(), member->name, std::move(typeName));
        }
    }
}

// Port "next" of the node with key "a1" becomes "next_a1". Keys are unique in a graph, so equal
// port names of different inner nodes stay apart.
std::string GraphFolder::PortNameFor(const GraphNode& inner, std::string_view portName) {
    return std::string(portName) + "_" + inner.Key();
}

// Asking again for the same inner port gives the same folder port. The deque matters: growing it
// at the end leaves earlier ports in place, so the pointers in `_inputs` stay valid.
InputPort& GraphFolder::Expose(const InputPort& inner) {
    const std::string name = PortNameFor(inner.Node(), inner.Name());
    if (!FindInput(name)) {
        AddPort(_exposedInputs.emplace_back(), name, inner.ValueType());
    }
    return *FindInput(name);
}

OutputPort& GraphFolder::Expose(const OutputPort& inner) {
    const std::string name = PortNameFor(inner.Node(), inner.Name());
    if (!FindOutput(name)) {
        AddPort(_exposedOutputs.emplace_back(), name, inner.ValueType());
    }
    return *FindOutput(name);
}

} // namespace korvath
