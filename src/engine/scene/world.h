#pragma once

#include "engine/core/subscription.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvath {

/// Owns the scene's objects, calls their components each frame and carries out destruction.
///
/// Components are called in the order in which they were enabled.
class World {
public:
    World();
    ~World();

    static World& Current();

    std::vector<Handle<SceneObject>> Roots() const;
    /// Follows a path that begins with the name of a root.
    Handle<SceneObject> Find(std::string_view path) const;
    std::size_t ObjectCount() const;

    /// Every component that is a `T`, in hierarchy order. Walks the whole scene.
    template <class T>
    std::vector<Handle<T>> FindAll(Inactive inactive = Inactive::Skip) const {
        return SceneObject::ToHandles<T>(Collect(&SceneObject::Cast<T>, inactive));
    }
    template <class T>
    Handle<T> FindFirst(Inactive inactive = Inactive::Skip) const {
        const std::vector<void*> found = Collect(&SceneObject::Cast<T>, inactive);
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }

    /// Calls Destroy on every root that does not survive a scene load.
    void DestroySceneObjects();
    /// Carries out the destructions asked for so far. Safe only while no component's code is on
    /// the stack; the frame does it by itself at its end.
    void FinishDestruction();
    /// For the engine's shutdown.
    void DestroyEverything();

private:
    friend class Component;
    friend class SceneObject;

    std::vector<void*> Collect(SceneObject::Caster cast, Inactive inactive) const;
    void Enlist(Component& component);
    void StartNewComponents();
    void RunHook(Component::FrameHook list, void (Component::*hook)());
    void NoteLeaving(std::optional<Component::FrameHook> list = std::nullopt);
    void ForEachCreatedComponent(const std::function<void(Component&)>& action);
    static void TearDown(const std::vector<Component*>& components);
    static void DestroyNow(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Handle<Component>> _awaitingStart;
    std::vector<Handle<Component>> _hookLists[Component::FrameHookCount];
    /// Whether a listed component may have been disabled, destroyed or found to ignore the hook
    /// since the list was last swept.
    bool _mayHaveLeft[Component::FrameHookCount] = {};
    std::vector<Handle<SceneObject>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
    Subscriptions _subscriptions;
};

} // namespace korvath
