#pragma once

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include <vector>

namespace korvath {

/// The part of SimplePool that does not depend on the class of its objects.
class SimplePoolBase : public Component {
public:
    /// Despawns the listed objects that are active.
    void ClearScene();
    virtual void Reset() { ClearScene(); }
    /// Forgets the listed objects that have been destroyed.
    void ClearAllEmptyObjects() { std::erase(_pool, nullptr); }
    /// Whether a listed object is active.
    bool HasActive() const;

    TemplateRef prefab;
    Handle<SceneObject> parent; ///< Where new objects go; the scene's root when empty.
    bool initOnStart = false;
    int countInstancedObjectsOnStart = 0;

protected:
    void OnCreate() override;
    Handle<SceneObject> InstantiatePrefab() const;
    virtual Handle<Component> InstantiateComponent() = 0;
    Handle<Component> SpawnComponent();
    virtual void DespawnComponent(Handle<Component> component);

    std::vector<Handle<Component>> _pool;
};

/// A list of free copies of one template, each known by its component `T`.
template <class T>
class SimplePool : public SimplePoolBase {
public:
    /// A free object, or else a new one, switched on.
    virtual Handle<T> Spawn() { return SpawnComponent().template As<T>(); }
    Handle<T> Spawn(Vec3 position, Quat rotation) {
        const Handle<T> spawned = Spawn();
        spawned->Object().SetPositionAndRotation(position, rotation);
        return spawned;
    }
    /// Switches the object off and lists it as free.
    void Despawn(Handle<T> object) { DespawnComponent(object); }

    /// The listed objects; of these, the active ones.
    std::vector<Handle<T>> Listed() const {
        std::vector<Handle<T>> listed;
        for (const Handle<Component>& component : _pool) {
            listed.push_back(component.As<T>());
        }
        return listed;
    }
    std::vector<Handle<T>> Active() const {
        std::vector<Handle<T>> active = Listed();
        std::erase_if(active, [](const Handle<T>& object) {
            return !object || !object->Object().IsActiveInHierarchy();
        });
        return active;
    }

protected:
    virtual Handle<T> Instantiate() = 0;

private:
    Handle<Component> InstantiateComponent() final { return Instantiate(); }
};

/// Lists an object only once it has been despawned.
template <class T>
class Pool : public SimplePool<T> {
protected:
    Handle<T> Instantiate() override { return this->InstantiatePrefab()->template Get<T>(); }
};

/// Lists each object as it is made, so that `Reset` takes back the new ones too.
template <class T>
class UiPool : public Pool<T> {
protected:
    Handle<T> Instantiate() override {
        const Handle<T> object = Pool<T>::Instantiate();
        this->_pool.push_back(object);
        return object;
    }
};

class ProgressivePool;

/// Goes back to its pool whenever it is switched off, which by default it soon does itself.
class OldPoolObject : public Component {
public:
    void InitPool(Handle<ProgressivePool> pool) { _pool = pool; }
    /// Called at each spawn.
    virtual void Reset() {}

    bool autoHide = true;
    float hideTime = 0.5f; ///< Seconds of game time.

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<ProgressivePool> _pool;
};

class ProgressivePool final : public Pool<OldPoolObject> {
public:
    using Pool::Spawn;
    Handle<OldPoolObject> Spawn() override;

private:
    Handle<OldPoolObject> Instantiate() override;
};

} // namespace korvath
