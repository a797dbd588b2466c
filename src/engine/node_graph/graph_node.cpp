#include "engine/node_graph/graph_node.h"

#include "engine/reflection/describe.h"

namespace korvath {

namespace {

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

void GraphNode::AddPort(InputPort& port, std::string name) {
    port._name = std::move(name);
    port._node = this;
    _inputs.push_back(&port);
}

void GraphNode::AddPort(OutputPort& port, std::string name) {
    port._name = std::move(name);
    port._node = this;
    _outputs.push_back(&port);
}

void GraphNode::AddDescribedPorts() {
    const ObjectRef self = ObjectRef::Of(*this);
    for (const MemberInfo* member : self.Type().Members()) {
        if (member->kind != MemberKind::Field) {
            continue;
        }
        if (member->type == &TypeOf<InputPort>()) {
            AddPort(*member->Address(self).As<InputPort>(), member->name);
        } else if (member->type == &TypeOf<OutputPort>()) {
            AddPort(*member->Address(self).As<OutputPort>(), member->name);
        }
    }
}

std::string GraphFolder::PortNameFor(const GraphNode& inner, std::string_view portName) {
    return std::string(portName) + "_" + inner.Key();
}

InputPort& GraphFolder::Expose(const InputPort& inner) {
    const std::string name = PortNameFor(inner.Node(), inner.Name());
    if (!FindInput(name)) {
        AddPort(_exposedInputs.emplace_back(), name);
    }
    return *FindInput(name);
}

OutputPort& GraphFolder::Expose(const OutputPort& inner) {
    const std::string name = PortNameFor(inner.Node(), inner.Name());
    if (!FindOutput(name)) {
        AddPort(_exposedOutputs.emplace_back(), name);
    }
    return *FindOutput(name);
}

} // namespace korvath
