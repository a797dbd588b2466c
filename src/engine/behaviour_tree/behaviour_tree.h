#pragma once

#include "engine/behaviour_tree/behaviour_task.h"
#include "engine/content/content_library.h"
#include "engine/scene/component.h"

namespace korvath {

class Container;
struct TreeInstance;

/// A behaviour tree as data. See docs/formats/behaviour_trees.md.
class BehaviourTreeAsset final : public Asset, public ICheckedAsset {
public:
    const Json& Data() const { return _data; }
    /// Throws DataError for a broken tree.
    std::unique_ptr<TreeInstance> Instantiate() const;

    void ReadData(const Json& json, DataReader& reader);
    Json ToJson() const { return _data; }
    void Check() const override;

private:
    Json _data;
    std::string _location;
};

/// Runs its own copy of a tree: one tick in every frame while it is enabled. When the root ends,
/// the next tick starts it again.
class BehaviourTree final : public Component {
public:
    BehaviourTree();
    ~BehaviourTree() override;

    /// Aborts the present tree and takes a fresh copy of `tree`, with fresh variables.
    void SetTree(AssetRef<BehaviourTreeAsset> tree);
    const AssetRef<BehaviourTreeAsset>& Tree() const { return _asset; }

    /// When disabled, the tree either waits where it is, or is aborted and later starts afresh.
    void SetPauseWhenDisabled(bool pause) { _pauseWhenDisabled = pause; }

    /// A variable that the tree does not declare is added. Throws TypeError for the wrong type.
    template <class T>
    void SetVariable(std::string_view name, const T& value) {
        Variables().Declare(name).Set(Value(value));
    }
    /// Empty when there is no such variable.
    Value GetVariable(std::string_view name);
    /// Throws std::logic_error while there is no tree.
    Blackboard& Variables();

    /// The event counts as received throughout the next tick that begins.
    void SendEvent(std::string_view name);
    bool HasReceived(std::string_view event) const;

    /// The classes of the tasks now running, outermost first. For debugging.
    std::vector<std::string> RunningTasks() const;

private:
    KORVATH_REFLECTED;

    void Construct(Container& container);
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Awake();
    void Stop();

    AssetRef<BehaviourTreeAsset> _asset;
    /// Shared with a tick in progress, so that a task may replace the tree.
    std::shared_ptr<TreeInstance> _instance;
    Handle<Container> _container;
    std::vector<std::string> _sentEvents;
    std::vector<std::string> _receivedEvents;
    bool _pauseWhenDisabled = false;
    bool _isAwake = false;
    bool _isTicking = false;
    bool _stopAfterTick = false;
};

} // namespace korvath
