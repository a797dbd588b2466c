/*
 * Builds the gameplay pools from a storage asset, sorting each template by its element's class and
 * tag. Construct must have supplied the container before OnCreate runs, because creating the pools
 * passes it on. Elements with a timer of their own return themselves through their pool.
 */
#include "utility/pools/pools_manager.h"

#include "engine/content/object_template.h"
#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"
#include "utility/database/folder_assets.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

KORVATH_DESCRIBE_AS(PoolableElementsStorage::PoolableElementContainer, "PoolableElementContainer") {
    type.Field("tag", &Self::tag).Field("prefab", &Self::prefab);
}

KORVATH_DESCRIBE(PoolableElementsStorage) {
    type.Field("poolableElements", &Self::poolableElements)
        .Field("folder", &Self::folder)
        .Validate([](Self& self) {
            AppendFromFolder(self.poolableElements, self.folder, &Self::poolableElements);
        });
}

KORVATH_DESCRIBE(PoolsManager) {
    type.Field("storage", &Self::storage).Inject(&Self::Construct);
}

KORVATH_DESCRIBE(ProgressivePoolObject) {
    type.Field("autoHide", &Self::autoHide).Field("hideTime", &Self::hideTime);
}

void AbstractPoolsManager::AddPrefab(const std::string& key, const TemplateRef& prefab,
                                     const std::string& holderPrefix, Container& container) {
    // The class is read from the recipe, so nothing is instantiated. The first PoolElement
    // component decides the pool, and later ones are ignored.
    for (const ComponentRecipe& component : prefab->Recipe().components) {
        if (component.type->IsA(TypeOf<PoolElement>())) {
            // An existing pool is left as it is, so two templates of one class tagged "coin"
            // become variants in a single pool held by "pool.coin". Another class with that tag
            // gets its own pool, whose holder has the same name.
            const auto pool =
                _pools.try_emplace({component.type->Id(), key}, holderPrefix + key, container)
                    .first;
            pool->second.AddElementPrefab(prefab);
            return;
        }
    }
    throw DataError(fmt::format("The template of the pool '{}' has no poolable element", key));
}

void PoolsManager::Construct(Container& container) {
    _container = container;
}

void PoolsManager::OnCreate() {
    Object().SetSurvivesSceneLoad(true);
    CreatePools();
}

void PoolsManager::CreatePools() {
    for (const auto& [tag, prefab] : Containers()) {
        // An entry without a template is passed over; its tag gets no pool from it.
        if (prefab) {
            AddPrefab(tag, prefab, "pool.", *_container);
        }
    }
}

void ProgressivePoolObject::OnEnable() {
    if (autoHide) {
        CoroutineExtention::WaitAndStart(*this, hideTime, [this] { ReturnElement(); });
    }
}

void ProgressivePoolObject::OnDisable() {
    Reset();
    // Also ends the pending hide timer, which could otherwise return the object early in its next
    // use. Coming after Reset, it stops routines started there as well.
    StopAllRoutines();
}

} // namespace korvath
