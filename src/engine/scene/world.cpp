/*
 * Calls component hooks in the engine's frame phases and carries out destruction in batches.
 * Enlist queues a component for its start and puts it on the list of each hook it does not ignore;
 * RunHook calls the live, started ones and then sweeps out those that have left. The lists hold
 * handles, so an entry whose component is gone reads as null. FinishDestruction works through the
 * doomed lists until the hooks it calls add nothing more.
 */
#include "engine/scene/world.h"

#include "engine/core/engine.h"

#include <algorithm>

namespace korvath {

World::World() {
    Engine& engine = Engine::Current();
    _subscriptions += engine.OnPhase(FramePhase::PhysicsCallbacks, [this] {
        RunHook(Component::PhysicsStepHook, &Component::OnPhysicsStep);
    });
    _subscriptions += engine.OnPhase(FramePhase::Start, [this] { StartNewComponents(); });
    _subscriptions += engine.OnPhase(
        FramePhase::Update, [this] { RunHook(Component::UpdateHook, &Component::OnUpdate); });
    _subscriptions += engine.OnPhase(FramePhase::LateUpdate, [this] {
        // What was made during this frame is started now, so that it is in place when first drawn.
        StartNewComponents();
        RunHook(Component::LateUpdateHook, &Component::OnLateUpdate);
    });
    _subscriptions += engine.OnPhase(FramePhase::Destruction, [this] { FinishDestruction(); });
    _subscriptions += engine.OnPause().Subscribe([this](bool paused) {
        ForEachCreatedComponent([paused](Component& each) { each.OnApplicationPause(paused); });
    });
    _subscriptions += engine.OnQuit().Subscribe(
        [this] { ForEachCreatedComponent([](Component& each) { each.OnApplicationQuit(); }); });
}

World::~World() {
    // Done before the members are destroyed, so that OnDestroy hooks still find the world's lists
    // in place.
    DestroyEverything();
}

World& World::Current() {
    return Engine::Get<World>();
}

std::vector<Handle<SceneObject>> World::Roots() const {
    std::vector<Handle<SceneObject>> roots;
    for (const auto& root : _roots) {
        roots.emplace_back(root.get());
    }
    return roots;
}

Handle<SceneObject> World::Find(std::string_view path) const {
    const std::string_view name = path.substr(0, path.find('/'));
    for (const auto& root : _roots) {
        if (root->Name() == name) {
            // For "Ship/Gun/Tip" the name has 4 characters and the rest from 5 on is "Gun/Tip".
            // For plain "Ship" the minimum gives 4 and an empty rest, where substr(5) would throw.
            return root->Find(path.substr(std::min(name.size() + 1, path.size())));
        }
    }
    return {};
}

std::size_t World::ObjectCount() const {
    std::vector<SceneObject*> objects;
    for (const auto& root : _roots) {
        root->CollectSubtree(objects);
    }
    return objects.size();
}

void World::DestroySceneObjects() {
    for (const auto& root : _roots) {
        if (!root->SurvivesSceneLoad()) {
            root->Destroy();
        }
    }
}

void World::FinishDestruction() {
    // A hook may destroy more.
    while (!_doomedObjects.empty() || !_doomedComponents.empty()) {
        // The exchange leaves an empty list behind, so a hook that dooms something adds to that
        // one and not to the list being walked. The outer loop then picks it up.
        for (const Handle<Component>& doomed : std::exchange(_doomedComponents, {})) {
            // Null if the component has gone since it was listed.
            if (Component* component = doomed.Get()) {
                TearDown({component});
                component->Invalidate();
                component->Object().RemoveComponent(*component);
            }
        }
        for (const Handle<SceneObject>& doomed : std::exchange(_doomedObjects, {})) {
            if (doomed) {
                DestroyNow(*doomed);
            }
        }
    }
}

void World::DestroyEverything() {
    // An OnDestroy hook may create new roots, so this repeats until none is left.
    while (!_roots.empty()) {
        // The oldest objects hold the services that the others use as they go.
        for (const bool survivors : {false, true}) {
            for (auto root = _roots.rbegin(); root != _roots.rend(); ++root) {
                if ((*root)->SurvivesSceneLoad() == survivors) {
                    (*root)->Destroy();
                }
            }
        }
        FinishDestruction();
    }
}

std::vector<void*> World::Collect(SceneObject::Caster cast, Inactive inactive) const {
    std::vector<void*> found;
    for (const auto& root : _roots) {
        // With Inactive::Skip, an inactive root leaves out its whole subtree.
        if (root->IsActiveSelf() || inactive == Inactive::Include) {
            const std::vector<void*> below =
                root->FindAll(cast, SceneObject::Search::Down, inactive);
            found.insert(found.end(), below.begin(), below.end());
        }
    }
    return found;
}

void World::Enlist(Component& component) {
    if (!component._started) {
        _awaitingStart.emplace_back(&component);
    }
    for (int list = 0; list < Component::FrameHookCount; ++list) {
        // The flag is set only when the hook is not ignored, and stays set until RunHook sweeps
        // the list. A component disabled and enabled again before that is therefore not listed
        // twice.
        if (!component._ignoresHook[list] && !std::exchange(component._listedForHook[list], true)) {
            _hookLists[list].emplace_back(&component);
        }
    }
}

void World::StartNewComponents() {
    while (!_awaitingStart.empty()) {
        for (const Handle<Component>& component : std::exchange(_awaitingStart, {})) {
            // The flag is set before OnStart runs, so a component queued twice starts once. One
            // that is not live is dropped from the queue unstarted, and Enlist queues it again
            // when it is next called for it.
            if (component && component->_live && !std::exchange(component->_started, true)) {
                component->Call(&Component::OnStart);
            }
        }
    }
}

void World::RunHook(Component::FrameHook list, void (Component::*hook)()) {
    std::vector<Handle<Component>>& components = _hookLists[list];
    // Hooks may enlist more components, which can move the vector's storage; hence indexes, and a
    // count fixed beforehand. If the list has 3 entries and the first hook adds a fourth, the
    // fourth waits for the next run.
    const std::size_t count = components.size();
    for (std::size_t index = 0; index < count; ++index) {
        Component* component = components[index].Get();
        if (component != nullptr && component->_live && component->_started) {
            component->Call(hook);
        }
    }
    // Erasing waits until the loop is over, so that the indexes hold during it, and is skipped
    // unless NoteLeaving has flagged this list.
    if (!std::exchange(_mayHaveLeft[list], false)) {
        return;
    }
    std::erase_if(components, [list](const Handle<Component>& listed) {
        Component* component = listed.Get();
        if (component == nullptr) {
            return true;
        }
        // Decided by the component's state now, not when it was noted: one that is live again
        // keeps its place in the order.
        component->_listedForHook[list] = component->_live && !component->_ignoresHook[list];
        return !component->_listedForHook[list];
    });
}

void World::NoteLeaving(std::optional<Component::FrameHook> list) {
    for (int each = 0; each < Component::FrameHookCount; ++each) {
        // Without a list, every list is flagged. Flags already set are kept; only RunHook clears
        // them.
        _mayHaveLeft[each] = _mayHaveLeft[each] || !list || each == *list;
    }
}

void World::ForEachCreatedComponent(const std::function<void(Component&)>& action) {
    for (const Handle<Component>& component : FindAll<Component>()) {
        // The try is inside the loop, so that one component's exception is reported and the others
        // still get the call.
        try {
            if (component->_created) {
                action(*component);
            }
        } catch (const std::exception& exception) {
            component->ReportException(exception);
        }
    }
}

void World::TearDown(const std::vector<Component*>& components) {
    // Every component is marked and refreshed before the first OnDestroy runs, so no hook runs
    // while others of the batch are still unmarked.
    for (Component* component : components) {
        component->_tornDown = true;
        component->Refresh();
    }
    for (Component* component : components) {
        // A component that was never created gets no OnDestroy.
        if (component->_created) {
            component->Call(&Component::OnDestroy);
        }
    }
}

void World::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> objects;
    std::vector<Component*> components;
    // Repeated, because the hooks may add to the subtree or move things out of it.
    do {
        // Empty on the first pass. If a subtree has 3 components and one adds another in
        // OnDestroy, the passes tear down 0, 3 and 1, and the loop ends when nothing unmarked is
        // found.
        TearDown(components);
        objects.clear();
        components.clear();
        object.CollectSubtree(objects);
        for (SceneObject* each : objects) {
            std::ranges::copy_if(each->_components, std::back_inserter(components),
                                 [](const Component* component) { return !component->_tornDown; });
        }
    } while (!components.empty());

    for (SceneObject* each : objects) {
        each->InvalidateHandles();
        each->_poseSource = nullptr;
        // Keeps MarkTransformStale from calling components that are being invalidated.
        each->_hasTransformWatchers = false;
        for (Component* component : each->_components) {
            component->Invalidate();
        }
    }
    // Frees the object, so nothing may use the reference after this.
    object.TakeFromSiblings().reset();
}

} // namespace korvath
