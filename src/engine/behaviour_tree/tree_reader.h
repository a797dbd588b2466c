#pragma once

#include "engine/behaviour_tree/behaviour_task.h"

namespace korvath {

/// One copy of a tree: its tasks and its variables.
struct TreeInstance {
    TreeInstance() = default;
    TreeInstance(const TreeInstance&) = delete;
    TreeInstance& operator=(const TreeInstance&) = delete;
    ~TreeInstance() {
        const TaskArena::Releasing releasing(arena);
        root.reset();
    }

    /// Holds the tasks read into this copy, and so outlives them.
    TaskArena arena;
    Blackboard blackboard;
    std::unique_ptr<BehaviourTask> root;
    /// Parents after their children.
    std::vector<BehaviourTask*> tasks;
};

/// Reads a TreeInstance, tying tasks to variables and to one another.
class TreeReader final : public DataReader {
public:
    /// `location` names the data in errors.
    static std::unique_ptr<TreeInstance> ReadTree(const Json& json, std::string location);
    /// `reader` as a TreeReader; fails it if it is reading something else.
    static TreeReader& Of(DataReader& reader);

    /// Adds the variables of a tree to the instance, and reads its root.
    std::unique_ptr<BehaviourTask> ReadRoot(const Json& tree);
    TreeVariable& DeclaredVariable(std::string_view name);
    std::shared_ptr<BehaviourTask*> ReferTo(std::string id, const TypeInfo& type);

    void ReadInto(const Json& json, ObjectRef object) override;

private:
    struct Reference {
        std::string id;
        const TypeInfo* type;
        std::string location;
        std::shared_ptr<BehaviourTask*> task;
    };

    TreeReader(TreeInstance& instance, std::string location)
        : DataReader(std::move(location)), _instance(instance) {}

    void DeclareVariable(const std::string& name, const Json& declaration);
    void ResolveReferences() const;

    TreeInstance& _instance;
    std::vector<Reference> _references;
    std::vector<const Json*> _openTrees;
};

} // namespace korvath
