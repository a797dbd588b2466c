/*
 * Builds a TreeInstance from Json in two passes. ReadTree has ReadRoot declare the variables and
 * then read the tasks, which look up their variables on the way through FindTreeVariable.
 * References between tasks are only noted during that pass, since the task meant may come later,
 * and are filled in by ResolveReferences once all tasks are known. A tree used inside another goes
 * through ReadRoot again on the same reader, so both share one instance.
 */
#include "engine/behaviour_tree/tree_reader.h"

#include <fmt/format.h>

namespace korvath {

namespace {

// The four basic types are matched by name first, and all others are left to TypeInfo::Find. Null
// means that the name is unknown.
const TypeInfo* FindVariableType(std::string_view name) {
    for (const TypeInfo* basic :
         {&TypeOf<bool>(), &TypeOf<int>(), &TypeOf<float>(), &TypeOf<std::string>()}) {
        if (basic->Name() == name) {
            return basic;
        }
    }
    return TypeInfo::Find(name);
}

} // namespace

TreeVariable* detail::FindTreeVariable(const Json& json, DataReader& reader) {
    // Null tells the caller that this is a plain constant. "@Health" looks up Health, and an
    // undeclared name is an error, not a constant.
    if (!json.IsString() || !json.AsString().starts_with('@')) {
        return nullptr;
    }
    return &TreeReader::Of(reader).DeclaredVariable(std::string_view(json.AsString()).substr(1));
}

void TaskRefBase::Read(const Json& json, DataReader& reader, const TypeInfo& type) {
    // What is kept is a shared slot whose pointer stays null until ResolveReferences fills it, so
    // it must not be followed while the tree is being read.
    _task = json.IsNull() ? nullptr : TreeReader::Of(reader).ReferTo(json.AsString(), type);
}

std::unique_ptr<TreeInstance> TreeReader::ReadTree(const Json& json, std::string location) {
    auto instance = std::make_unique<TreeInstance>();
    TreeReader reader(*instance, std::move(location));
    try {
        // Also while a task half read is deleted on an error.
        const TaskArena::Filling filling(instance->arena);
        instance->root = reader.ReadRoot(json);
    } catch (const JsonError& error) {
        // Passed on through the reader, so that the error also names the data it came from.
        reader.Fail(error.what());
    }
    reader.ResolveReferences();
    for (TreeVariable& variable : instance->blackboard.Variables()) {
        variable.InferType();
    }
    return instance;
}

TreeReader& TreeReader::Of(DataReader& reader) {
    auto* treeReader = dynamic_cast<TreeReader*>(&reader);
    // Relies on Fail not returning, as the pointer is followed right after it.
    if (!treeReader) {
        reader.Fail("this can be given only inside a behaviour tree");
    }
    return *treeReader;
}

std::unique_ptr<BehaviourTask> TreeReader::ReadRoot(const Json& tree) {
    // Trees are told apart by the address of their Json, and only those still being read are
    // listed. Using one tree twice side by side is therefore allowed.
    if (std::ranges::find(_openTrees, &tree) != _openTrees.end()) {
        Fail("the tree contains itself");
    }
    AllowOnly(tree, {"variables", "root"});
    // This has to come before the root, whose tasks may only name variables that are already
    // declared.
    if (const Json* variables = tree.Find("variables")) {
        const Step step(*this, "variables");
        for (const auto& [name, declaration] : variables->Members()) {
            DeclareVariable(name, declaration);
        }
    }
    std::unique_ptr<BehaviourTask> root;
    _openTrees.push_back(&tree);
    ReadMember(tree, "root", root);
    _openTrees.pop_back();
    if (!root) {
        Fail("a tree needs a \"root\"");
    }
    return root;
}

void TreeReader::DeclareVariable(const std::string& name, const Json& declaration) {
    const Json* typeName = declaration.Find("type");
    // Without a "type" the whole declaration is the value: 3 declares the same value as {"type":
    // "float", "value": 3}, but leaves the type open. An object with a member "type" is always
    // taken for the long form.
    if (!typeName) {
        _instance.blackboard.Declare(name, declaration);
        return;
    }
    const Step step(*this, name);
    AllowOnly(declaration, {"type", "value"});
    const TypeInfo* type = FindVariableType(typeName->AsString());
    // A type that cannot be created is reported as unknown too.
    if (!type || !type->Operations().create) {
        Fail("unknown type " + typeName->Dump());
    }
    _instance.blackboard.Declare(name, declaration["value"]).Require(*type, *this);
}

TreeVariable& TreeReader::DeclaredVariable(std::string_view name) {
    TreeVariable* variable = _instance.blackboard.Find(name);
    if (!variable) {
        Fail(fmt::format("the tree declares no variable \"{}\"", name));
    }
    return *variable;
}

std::shared_ptr<BehaviourTask*> TreeReader::ReferTo(std::string id, const TypeInfo& type) {
    // The location is noted now, because the reader will have moved on by the time a missing task
    // is found.
    return _references
        .emplace_back(std::move(id), &type, Location(), std::make_shared<BehaviourTask*>())
        .task;
}

void TreeReader::ReadInto(const Json& json, ObjectRef object) {
    DataReader::ReadInto(json, object);
    // Added after the base call, during which the children are read and added, so they come before
    // their parent.
    if (auto* task = object.As<BehaviourTask>()) {
        _instance.tasks.push_back(task);
    }
}

void TreeReader::ResolveReferences() const {
    for (const Reference& reference : _references) {
        const auto isMeant = [&reference](const BehaviourTask* task) {
            // The type counts as well as the id, so two tasks may share an id if only one of them
            // is of the type asked for.
            return task->_id == reference.id && ObjectRef::Of(*task).Type().IsA(*reference.type);
        };
        if (std::ranges::count_if(_instance.tasks, isMeant) != 1) {
            // Thrown directly, to give the place of the reference and not where the reader stands
            // now.
            throw DataError(fmt::format("{}: the tree must have exactly one {} with the id \"{}\"",
                                        reference.location, reference.type->Name(), reference.id));
        }
        *reference.task = *std::ranges::find_if(_instance.tasks, isMeant);
    }
}

} // namespace korvath
