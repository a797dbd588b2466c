#pragma once

#include "engine/reflection/reflected.h"
#include "utility/pools/abstract_pools_manager.h"
#include "utility/scenes/singletone.h"

namespace korvath {

/// The templates that `PoolsManager` pools. Entries with the same tag and class are variants.
struct PoolableElementsStorage {
    struct PoolableElementContainer {
        std::string tag;
        TemplateRef prefab;
    };

    std::vector<PoolableElementContainer> poolableElements;
    /// Every storage in this folder of content/ is added, so that each topic can have its own file.
    std::string folder;
};

/// The pools of gameplay objects, for the whole game: `PoolsManager::Instance()`.
class PoolsManager final : public Singletone<PoolsManager>, public AbstractPoolsManager {
public:
    void Construct(Container& container);
    const std::vector<PoolableElementsStorage::PoolableElementContainer>& Containers() const {
        return storage->poolableElements;
    }

    AssetRef<PoolableElementsStorage> storage;

private:
    void OnCreate() override;
    void CreatePools();

    Handle<Container> _container;
};

/// An element that returns itself some time after it is switched on.
class ProgressivePoolObject : public PoolableElement {
public:
    bool autoHide = true;
    float hideTime = 0.5f; ///< Seconds of game time.

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Called when it is switched off, to make it ready for its next use.
    virtual void Reset() {}
};

} // namespace korvath
