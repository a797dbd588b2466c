/*
 * Reuses scene objects through a list in which an inactive entry counts as free. Spawning takes
 * such an entry off the list or instantiates a copy; despawning switches the object off and lists
 * it. For OldPoolObject the switching off comes first, and its OnDisable brings it back to the
 * pool.
 */
#include "utility/pools/simple_pool.h"

#include "engine/content/object_template.h"
#include "engine/reflection/describe.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

bool IsActive(const Handle<Component>& component) {
    // An object under a disabled parent counts as inactive even if it is on itself, and so does an
    // empty handle.
    return component && component->Object().IsActiveInHierarchy();
}

} // namespace

KORVATH_DESCRIBE(SimplePoolBase) {
    type.Field("prefab", &Self::prefab)
        .Field("parent", &Self::parent)
        .Field("initOnStart", &Self::initOnStart)
        .Field("countInstancedObjectsOnStart", &Self::countInstancedObjectsOnStart);
}

KORVATH_DESCRIBE(OldPoolObject) {
    type.Field("autoHide", &Self::autoHide).Field("hideTime", &Self::hideTime);
}

KORVATH_DESCRIBE(ProgressivePool) {}

void SimplePoolBase::OnCreate() {
    for (int made = 0; initOnStart && made < countInstancedObjectsOnStart; ++made) {
        // Despawning a fresh copy is what switches it off and lists it as free.
        DespawnComponent(InstantiateComponent());
    }
}

void SimplePoolBase::ClearScene() {
    // Walks a copy, because DespawnComponent may change the list.
    for (const Handle<Component>& component : std::vector(_pool)) {
        if (IsActive(component)) {
            DespawnComponent(component);
        }
    }
}

bool SimplePoolBase::HasActive() const {
    return std::ranges::any_of(_pool, IsActive);
}

Handle<SceneObject> SimplePoolBase::InstantiatePrefab() const {
    return prefab->Instantiate({.parent = parent});
}

Handle<Component> SimplePoolBase::SpawnComponent() {
    // Must precede the search, which would take a destroyed entry for a free one.
    ClearAllEmptyObjects();
    Handle<Component> component;
    if (const auto free = std::ranges::find_if_not(_pool, IsActive); free != _pool.end()) {
        component = *free;
        _pool.erase(free);
    } else {
        component = InstantiateComponent();
    }
    component->Object().SetActive(true);
    return component;
}

void SimplePoolBase::DespawnComponent(Handle<Component> component) {
    if (!component) {
        ClearAllEmptyObjects();
        return;
    }
    component->Object().SetActive(false);
    // Switching off an OldPoolObject can lead back here through OnDisable, so it may be listed by
    // now. A second entry would let one object be spawned twice.
    if (std::find(_pool.begin(), _pool.end(), component) == _pool.end()) {
        _pool.push_back(component);
    }
}

void OldPoolObject::OnEnable() {
    if (autoHide) {
        // Only switches the object off; OnDisable does the return, as it does when other code
        // switches it off.
        CoroutineExtention::WaitAndStart(*this, hideTime, [this] { Object().SetActive(false); });
    }
}

void OldPoolObject::OnDisable() {
    StopAllRoutines();
    if (_pool) {
        _pool->Despawn(this);
    }
}

Handle<OldPoolObject> ProgressivePool::Spawn() {
    const Handle<OldPoolObject> object = Pool::Spawn();
    object->Reset();
    // Drops any listing gained while the object was made or reset, so that it is not handed out
    // and free at once.
    std::erase(_pool, object);
    return object;
}

Handle<OldPoolObject> ProgressivePool::Instantiate() {
    const Handle<OldPoolObject> object = Pool::Instantiate();
    // Until this link is set, OnDisable finds no pool and lists nothing.
    object->InitPool(this);
    return object;
}

} // namespace korvath
