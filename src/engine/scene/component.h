#pragma once

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"

namespace korvath {

/// Behaviour attached to a scene object, which owns it.
///
/// The engine calls the hooks below. An exception ends only the hook it arose in, and is logged
/// with the object's name. The constructor runs before the component has an object: do anything
/// that involves the scene in OnCreate.
class Component : public virtual Tracked {
public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& Object() const { return *_object; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True from OnEnable to OnDisable: enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _live; }

    /// Removes this component, and not its object, at the end of the frame.
    void DestroyComponent();

    /// Runs the routine until it ends, the object is deactivated or this component is destroyed.
    /// Throws std::logic_error on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines() { _routines.StopAll(); }

protected:
    /// Once, when the object is first active, after fields are loaded and services injected.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first OnUpdate.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// At the end of the frame of its destruction, while handles still work. Only after OnCreate.
    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// The object's layer, parent or place among its siblings changed. Only while enabled.
    virtual void OnLayerChanged() {}
    virtual void OnHierarchyChanged() {}
    /// A child was activated, deactivated, doomed, taken away, added active, or moved among its
    /// siblings. Only while enabled.
    virtual void OnChildrenChanged() {}

    /// Asks for OnTransformChanged.
    void WatchTransform();
    /// The object moved in the world; not called again until its world transform has been read.
    /// Make a note and return: the scene is in the middle of the change.
    virtual void OnTransformChanged() {}

private:
    friend class SceneObject;
    friend class World;

    enum FrameHook { PhysicsStepHook, UpdateHook, LateUpdateHook, FrameHookCount };

    // Private so that overrides cannot call them: reaching one of these tells the world that the
    // class has no use for the hook, and it is not called again.
    virtual void OnPhysicsStep();
    virtual void OnUpdate();
    virtual void OnLateUpdate();

    /// Calls whichever of OnCreate, OnEnable and OnDisable is now due.
    void Refresh();
    /// Runs a hook; an exception ends only the hook, and is logged. Inline, as the world calls
    /// hooks of hundreds of components in every frame.
    void Call(void (Component::*hook)()) {
        try {
            (this->*hook)();
        } catch (const std::exception& exception) {
            ReportException(exception);
        }
    }
    void ReportException(const std::exception& exception) const;
    void Invalidate() { InvalidateHandles(); }

    SceneObject* _object = nullptr;
    RoutineHost _routines;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _live = false;
    bool _tornDown = false;
    bool _watchesTransform = false;
    bool _ignoresHook[FrameHookCount] = {};
    bool _listedForHook[FrameHookCount] = {};
};

} // namespace korvath
