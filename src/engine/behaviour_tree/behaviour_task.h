#pragma once

#include <cstddef>
#include <new>

#include "engine/behaviour_tree/blackboard.h"
#include "engine/reflection/reflected.h"

namespace korvath {

class BehaviourTree;
class SceneObject;

/// A task that answers Inactive counts as having failed.
enum class BehaviourStatus { Inactive, Failure, Success, Running };

/// Memory for the tasks of one copy of a tree. A tick visits a tree's tasks nearly in the order in
/// which they are read, parents before children, so they are laid out side by side in that order
/// instead of wherever the heap has room. The memory is given back only with the arena.
class TaskArena {
public:
    TaskArena() = default;
    TaskArena(const TaskArena&) = delete;
    TaskArena& operator=(const TaskArena&) = delete;
    ~TaskArena();

    void* Allocate(std::size_t size);
    bool Owns(const void* address) const;

    /// What an arena does for its thread while a `Scope` of it lives: `Filling` places the tasks
    /// made on the thread in the arena, `Releasing` lets the arena's tasks deleted on the thread
    /// leave it their memory.
    enum class Role { Filling, Releasing };

    template <Role role>
    class Scope {
    public:
        explicit Scope(TaskArena& arena);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        TaskArena* _outer;
    };
    using Filling = Scope<Role::Filling>;
    using Releasing = Scope<Role::Releasing>;

private:
    struct Block {
        std::byte* start;
        std::size_t size;
    };

    std::vector<Block> _blocks;
    std::byte* _next = nullptr;
    std::size_t _left = 0;
};

/// A node of a behaviour tree. Each running tree has its own task objects, read from data, so a
/// task may keep state in its fields. Derive from BehaviourAction or BehaviourCondition, describe
/// the class, and take inputs as Shared<T>. See docs/formats/behaviour_trees.md.
class BehaviourTask : public Tracked {
public:
    /// From the arena that is being filled, if any; see TaskArena.
    static void* operator new(std::size_t size);
    static void operator delete(void* task, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* task, std::size_t /*size*/, std::align_val_t alignment) {
        ::operator delete(task, alignment);
    }

    /// Starts the task if it is not running, updates it, and ends it unless it goes on running.
    BehaviourStatus Tick();
    /// Ends it, and whatever runs below it, if it is running. Composites call this for every
    /// child whenever they end, so the common case costs no call.
    void Abort() {
        if (IsRunning()) {
            AbortRunning();
        }
    }
    bool IsRunning() const { return _status == BehaviourStatus::Running; }
    /// Whether it guards by a condition that would now answer otherwise than it last did.
    virtual bool HasConditionChanged() { return false; }
    /// Whether its parent is to watch its conditions even if the parent does not watch its own.
    virtual bool AbortsLowerPriority() const { return false; }

    BehaviourTree& Tree() const { return *_tree; }
    /// The object that carries the tree.
    SceneObject& Object() const;

protected:
    /// Once, before the tree's first tick.
    virtual void OnAwake() {}
    virtual BehaviourStatus OnUpdate() = 0;

    BehaviourStatus LastStatus() const { return _status; }

private:
    friend class BehaviourTree;
    friend class TreeReader;
    KORVATH_REFLECTED;

    // A class that does not override one of these is not called for it again. They are private so
    // that no override can call them.
    virtual void OnStart() { _hasNoStart = true; }
    /// After it has succeeded, failed or been aborted.
    virtual void OnEnd() { _hasNoEnd = true; }

    void AbortRunning();

    Handle<BehaviourTree> _tree;
    std::string _id;
    BehaviourStatus _status = BehaviourStatus::Inactive;
    bool _hasNoStart = false;
    bool _hasNoEnd = false;
};

/// A leaf that does something, for as many ticks as it takes.
class BehaviourAction : public BehaviourTask {};

/// A leaf that answers at once. Composites with an "abort" tick it again while later tasks run.
class BehaviourCondition : public BehaviourTask {
public:
    bool HasConditionChanged() override;
};

constexpr BehaviourStatus SuccessIf(bool condition) {
    return condition ? BehaviourStatus::Success : BehaviourStatus::Failure;
}

/// The part of TaskRef that does not depend on the task's class.
class TaskRefBase {
protected:
    void Read(const Json& json, DataReader& reader, const TypeInfo& type);

    /// Filled once the whole tree has been read.
    std::shared_ptr<BehaviourTask*> _task;
};

/// Another task of the same tree. In data it is that task's "id".
template <class T>
class TaskRef : private TaskRefBase {
public:
    T* Get() const { return _task ? static_cast<T*>(*_task) : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Handle<T>(Get()).operator->(); }

    void ReadData(const Json& json, DataReader& reader) { Read(json, reader, TypeOf<T>()); }
};

} // namespace korvath
