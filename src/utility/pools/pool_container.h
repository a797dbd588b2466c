#pragma once

#include "engine/content/asset_ref.h"
#include "engine/core/random.h"
#include "utility/routines/coroutine_runner.h"

#include <functional>
#include <vector>

namespace korvath {

class Container;
class PoolContainer;

/// What a keyed pool hands out. Derive from PoolableElement or AbstractPoolableElement.
class PoolElement : public CoroutineRunnerComponent {
public:
    void Activate() { Object().SetActive(true); }
    void Deactivate() { Object().SetActive(false); }
    void InitPool(Handle<PoolContainer> pool) { _pool = pool; }
    /// Gives it back to its pool, if it has one, and switches it off. A second call is harmless.
    void ReturnElement();

protected:
    /// In this order, after it has been switched on.
    virtual void Subscribe() {}
    virtual void OnRetrieved() {}
    /// In this order, before it is switched off.
    virtual void Unsubscribe() {}
    virtual void OnReturned() {}

private:
    friend class PoolContainer;

    Handle<PoolContainer> _pool;
    Vec3 _templateScale{1.0f};
};

/// An element of `PoolsManager`: projectiles, loot, markers.
class PoolableElement : public PoolElement {};

/// An element of an `AbstractPoolsManager`: visual effects.
class AbstractPoolableElement : public PoolElement {};

/// When one is bound, it sees each new AbstractPoolableElement. The performance service uses this
/// to add the component that hides what the quality level cannot afford.
class IPooledObjectDecorator {
public:
    virtual ~IPooledObjectDecorator() = default;
    virtual void Decorate(SceneObject& object, Container& container) = 0;
};

/// The copies of one or more templates. It makes a copy only when none is free, and keeps the free
/// ones, switched off, under a holder object that survives scene loads. Elements that were
/// destroyed meanwhile, as with a parent, are forgotten.
class PoolContainer final : public Tracked {
public:
    using Prepare = std::function<void(PoolElement&)>;

    PoolContainer(std::string holderName, Handle<Container> container);

    void AddElementPrefab(TemplateRef prefab) { _elementPrefabs.push_back(std::move(prefab)); }
    /// A free element chosen at random, or a new one. `preCreate` sees it while it is still off.
    /// The choice is the pool's own: it draws nothing from the game's generator, so handing out an
    /// effect changes no other draw, and a pool hands out the same copies whatever other pools do.
    Handle<PoolElement> RetrieveElement(const Prepare& preCreate = {});
    /// Ignores an element that is not out of this pool.
    void ReturnElement(Handle<PoolElement> element);
    void ReturnAllElements();
    /// In the order in which they were handed out.
    std::vector<Handle<PoolElement>> GetActiveElements() const;
    void DestroyElements();

private:
    Handle<PoolElement> TakeFreeElement();
    Handle<PoolElement> CreateElement();

    Handle<Container> _container;
    Handle<SceneObject> _holder;
    std::vector<TemplateRef> _elementPrefabs;
    std::vector<Handle<PoolElement>> _activeElements;
    std::vector<Handle<PoolElement>> _inactiveElements;
    /// Seeded from the game's seed and the holder's name.
    Random _random;
};

} // namespace korvath
