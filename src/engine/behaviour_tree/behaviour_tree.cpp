/*
 * Keeps a behaviour tree as JSON and builds a separate instance of it for each component that runs
 * it. OnUpdate wakes a new instance on its first tick, hands over the events sent since the last
 * tick and ticks the root. A stop that a task asks for during a tick is only noted in
 * _stopAfterTick and carried out when the tick is over.
 */
#include "engine/behaviour_tree/behaviour_tree.h"

#include "engine/behaviour_tree/tree_reader.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(BehaviourTreeAsset) {}

KORVATH_DESCRIBE(BehaviourTree) {
    type.Property("tree", &Self::Tree, &Self::SetTree)
        .Field("pauseWhenDisabled", &Self::_pauseWhenDisabled)
        .Inject(&Self::Construct);
}

std::unique_ptr<TreeInstance> BehaviourTreeAsset::Instantiate() const {
    return TreeReader::ReadTree(_data, _location);
}

void BehaviourTreeAsset::ReadData(const Json& json, DataReader& reader) {
    _data = json;
    _location = reader.Location();
}

void BehaviourTreeAsset::Check() const {
    Instantiate();
}

BehaviourTree::BehaviourTree() = default;

BehaviourTree::~BehaviourTree() = default;

void BehaviourTree::Construct(Container& container) {
    _container = container;
}

void BehaviourTree::SetTree(AssetRef<BehaviourTreeAsset> tree) {
    // Built before anything is changed, so a broken tree throws here and leaves the present one
    // running.
    std::unique_ptr<TreeInstance> instance = tree ? tree->Instantiate() : nullptr;
    Stop();
    _asset = std::move(tree);
    _instance = std::move(instance);
    _isAwake = false;
}

Blackboard& BehaviourTree::Variables() {
    if (!_instance) {
        throw std::logic_error("The behaviour tree has no variables until it is given a tree");
    }
    return _instance->blackboard;
}

Value BehaviourTree::GetVariable(std::string_view name) {
    const TreeVariable* variable = Variables().Find(name);
    // Get shares the variable's storage, so the caller is given a copy that later changes do not
    // reach.
    return variable ? Value::CopyOf(variable->Get().Held()) : Value();
}

void BehaviourTree::SendEvent(std::string_view name) {
    if (std::ranges::find(_sentEvents, name) == _sentEvents.end()) {
        _sentEvents.emplace_back(name);
    }
}

bool BehaviourTree::HasReceived(std::string_view event) const {
    return std::ranges::find(_receivedEvents, event) != _receivedEvents.end();
}

std::vector<std::string> BehaviourTree::RunningTasks() const {
    std::vector<std::string> names;
    if (_instance) {
        for (const BehaviourTask* task : _instance->tasks) {
            if (task->IsRunning()) {
                names.insert(names.begin(), ObjectRef::Of(*task).Type().Name());
            }
        }
    }
    return names;
}

void BehaviourTree::Awake() {
    _isAwake = true;
    // Every task gets its tree before the first OnAwake runs, since that may reach another task
    // through a TaskRef.
    for (BehaviourTask* task : _instance->tasks) {
        task->_tree = this;
    }
    for (BehaviourTask* task : _instance->tasks) {
        if (_container) {
            _container->Inject(*task);
        }
        task->OnAwake();
    }
}

void BehaviourTree::OnUpdate() {
    const std::shared_ptr<TreeInstance> instance = _instance;
    if (!instance) {
        return;
    }
    if (!_isAwake) {
        Awake();
    }
    // Events sent during a tick wait for the next one: a name sent in tick 5 is received in tick 6
    // and gone in tick 7 unless it was sent again.
    _receivedEvents = std::exchange(_sentEvents, {});
    _isTicking = true;
    try {
        instance->root->Tick();
    } catch (...) {
        // Starting afresh, rather than resuming a task that may be only half started.
        _isTicking = _stopAfterTick = false;
        instance->root->Abort();
        throw;
    }
    _isTicking = false;
    if (std::exchange(_stopAfterTick, false)) {
        // Aborts through the local pointer, as SetTree may meanwhile have put another tree into
        // _instance.
        instance->root->Abort();
    }
}

void BehaviourTree::OnDisable() {
    if (!_pauseWhenDisabled) {
        Stop();
    }
}

void BehaviourTree::OnDestroy() {
    Stop();
}

void BehaviourTree::Stop() {
    _sentEvents.clear();
    // Aborting at once would end tasks whose OnUpdate is still on the call stack.
    if (_isTicking) {
        _stopAfterTick = true;
    } else if (_instance) {
        _instance->root->Abort();
    }
}

} // namespace korvath
