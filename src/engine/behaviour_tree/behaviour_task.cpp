/*
 * Places tasks in memory and drives them through start, update and end. While a Filling scope is
 * open, new tasks of ordinary alignment come from its arena one after the other; deletion asks the
 * thread's current arenas whether an address is theirs before it turns to the heap. Tick and
 * AbortRunning keep the status that decides whether a task is started, resumed or ended.
 */
#include "engine/behaviour_tree/behaviour_task.h"

#include <algorithm>
#include <functional>

#include "engine/behaviour_tree/behaviour_tree.h"
#include "engine/reflection/describe.h"

namespace korvath {

namespace {

constexpr std::size_t ArenaBlockSize = 16 * 1024;

thread_local TaskArena* fillingArena = nullptr;
thread_local TaskArena* releasingArena = nullptr;

/// The arena that a scope of the given role has set for this thread, if any.
TaskArena*& ArenaFor(TaskArena::Role role) {
    return role == TaskArena::Role::Filling ? fillingArena : releasingArena;
}

} // namespace

TaskArena::~TaskArena() {
    for (const Block& block : _blocks) {
        ::operator delete(block.start, block.size);
    }
}

// With an alignment of 16, a size of 40 is rounded up to 48, which keeps the next task aligned.
// When a request does not fit, the rest of the block is given up; one larger than ArenaBlockSize
// gets a block of just its size.
void* TaskArena::Allocate(std::size_t size) {
    constexpr std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    size = (size + alignment - 1) / alignment * alignment;
    if (size > _left) {
        const std::size_t blockSize = std::max(size, ArenaBlockSize);
        _blocks.push_back({static_cast<std::byte*>(::operator new(blockSize)), blockSize});
        _next = _blocks.back().start;
        _left = blockSize;
    }
    void* place = _next;
    _next += size;
    _left -= size;
    return place;
}

bool TaskArena::Owns(const void* address) const {
    const auto* byte = static_cast<const std::byte*>(address);
    return std::ranges::any_of(_blocks, [byte](const Block& block) {
        return std::less_equal<>()(block.start, byte) &&
               std::less<>()(byte, block.start + block.size);
    });
}

template <TaskArena::Role role>
TaskArena::Scope<role>::Scope(TaskArena& arena) : _outer(std::exchange(ArenaFor(role), &arena)) {}

template <TaskArena::Role role>
TaskArena::Scope<role>::~Scope() {
    ArenaFor(role) = _outer;
}

template class TaskArena::Scope<TaskArena::Role::Filling>;
template class TaskArena::Scope<TaskArena::Role::Releasing>;

void* BehaviourTask::operator new(std::size_t size) {
    return fillingArena ? fillingArena->Allocate(size) : ::operator new(size);
}

// A task from an arena must be deleted while a scope of that arena is current on the same thread,
// or its address would go to the heap's delete.
void BehaviourTask::operator delete(void* task, std::size_t size) {
    const bool isInArena = (fillingArena && fillingArena->Owns(task)) ||
                           (releasingArena && releasingArena->Owns(task));
    if (!isInArena) {
        ::operator delete(task, size);
    }
}

KORVATH_DESCRIBE(BehaviourTask) {
    type.Field("id", &Self::_id);
}

BehaviourStatus BehaviourTask::Tick() {
    if (!IsRunning()) {
        _status = BehaviourStatus::Running;
        if (!_hasNoStart) {
            OnStart();
        }
    }
    const BehaviourStatus answer = OnUpdate();
    if (answer != BehaviourStatus::Running) {
        // An answer of Inactive is stored as Failure. The status is set before OnEnd, which can
        // therefore read the result.
        _status = SuccessIf(answer == BehaviourStatus::Success);
        if (!_hasNoEnd) {
            OnEnd();
        }
    }
    return _status;
}

void BehaviourTask::AbortRunning() {
    _status = BehaviourStatus::Inactive;
    if (!_hasNoEnd) {
        OnEnd();
    }
}

SceneObject& BehaviourTask::Object() const {
    return _tree->Object();
}

bool BehaviourCondition::HasConditionChanged() {
    // Tick overwrites the last status, so it is saved first. The new answer is then the one to
    // compare with: a change from Failure to Success gives true once, then false while it stays
    // Success.
    const BehaviourStatus before = LastStatus();
    return Tick() != before;
}

} // namespace korvath
