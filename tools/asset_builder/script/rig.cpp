/*
 * Builds a skeleton from "bone" and "chain" statements, one at a time. Bones sit in a list in
 * which a parent comes before its children, and others refer to them by index, so bones are added
 * at the end and not reordered. Positions are kept in the model's space until Nodes makes them
 * relative to the parent.
 */
#include "rig.h"

namespace korvath::asset_builder {
namespace {

std::string OppositeName(const std::string& name) {
    if (name.starts_with("Left")) {
        return "Right" + name.substr(4);
    }
    return name.starts_with("Right") ? "Left" + name.substr(5) : name;
}

} // namespace

bool Rig::Read(Statement& statement) {
    if (statement.command == "chain") {
        // Read in a statement of its own: in an assignment the right side is evaluated first,
        // which would swap name and bones.
        const std::string name = statement.Next("a name");
        _chains[name] = statement.Next("bones");
        return true;
    }
    if (statement.command != "bone") {
        return false;
    }
    const std::string name = statement.Next("a name");
    const std::string parent = statement.Text("parent").value_or("");
    // A bone named again keeps its blend and ease unless new ones are given, but needs a position.
    Bone bone = Find(name) < 0 ? Bone() : _bones[Find(name)];
    bone.position = statement.ToVector(statement.Next("a position"));
    bone.blend = statement.Number("blend", bone.blend);
    bone.ease = statement.Vector("ease", bone.ease);
    Place(name, parent, bone, statement);
    // A sided bone brings its twin. Mirroring across x negates x and reverses turns about y and z.
    if (name != OppositeName(name)) {
        bone.position.x = -bone.position.x;
        bone.ease *= Vec3(1.0f, -1.0f, -1.0f);
        Place(OppositeName(name), OppositeName(parent), bone, statement);
    }
    return true;
}

int Rig::Find(std::string_view name) const {
    const auto found = std::ranges::find(_bones, name, &Bone::name);
    return found == _bones.end() ? -1 : static_cast<int>(found - _bones.begin());
}

int Rig::Opposite(int bone) const {
    return Find(OppositeName(_bones[bone].name));
}

std::vector<int> Rig::Chain(const std::string& text, const Words& asker) const {
    const auto named = _chains.find(text);
    std::vector<int> chain;
    // A chain's name wins over a bone's. Split returns at least one piece, so the result is not
    // empty and Place may take its front.
    for (const std::string& name : Split(named == _chains.end() ? text : named->second, ',')) {
        chain.push_back(Find(name));
        if (chain.back() < 0) {
            asker.Fail(fmt::format("there is no bone or chain \"{}\"", name));
        }
    }
    return chain;
}

std::vector<ModelNode> Rig::Nodes() const {
    std::vector<ModelNode> nodes;
    for (const Bone& bone : _bones) {
        const Vec3 origin = bone.parent < 0 ? Vec3(0.0f) : _bones[bone.parent].position;
        // Subtraction is enough because the bones are not turned; `ease` goes into the node alone.
        nodes.push_back({bone.name, bone.parent, {bone.position - origin, Euler(bone.ease)}});
    }
    return nodes;
}

// Naming a bone again moves it, with all that hangs from it.
void Rig::Place(const std::string& name, const std::string& parent, Bone bone, const Words& asker) {
    bone.name = name;
    const int index = Find(name);
    if (index < 0) {
        bone.parent = parent.empty() ? -1 : Chain(parent, asker).front();
        _bones.push_back(bone);
        return;
    }
    const Vec3 shift = bone.position - _bones[index].position;
    // A known bone keeps its parent, whatever the statement says, which preserves the order.
    bone.parent = _bones[index].parent;
    _bones[index] = bone;
    std::set<int> moved{index};
    // One pass forwards reaches all descendants, since each comes after its parent.
    for (int other = index + 1; other < std::ssize(_bones); ++other) {
        if (moved.contains(_bones[other].parent)) {
            _bones[other].position += shift;
            moved.insert(other);
        }
    }
}

} // namespace korvath::asset_builder
