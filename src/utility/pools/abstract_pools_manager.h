#pragma once

#include "utility/pools/pool_container.h"

#include <map>
#include <typeindex>

namespace korvath {

/// Pools by element class and key. The class is the exact one on the template, never a base.
/// Retrieving from a pool that does not exist gives nothing; the other calls throw
/// std::out_of_range.
class AbstractPoolsManager : public virtual Tracked {
public:
    /// `preCreate` sees the element before it is switched on, to set it up for this use.
    template <class T>
    Handle<T> RetrieveElement(const std::string& key, std::function<void(T&)> preCreate = {}) {
        const auto pool = _pools.find({typeid(T), key});
        if (pool == _pools.end()) {
            return {};
        }
        const Handle<PoolElement> retrieved =
            pool->second.RetrieveElement([&](PoolElement& element) {
                if (preCreate) {
                    preCreate(static_cast<T&>(element));
                }
            });
        return static_cast<T*>(retrieved.Get());
    }

    void ReturnElement(PoolElement& element, const std::string& key) {
        _pools.at({typeid(element), key}).ReturnElement(element);
    }

    template <class T>
    void ReturnElements(const std::string& key) {
        _pools.at({typeid(T), key}).ReturnAllElements();
    }

    template <class T>
    std::vector<Handle<T>> GetActiveElements(const std::string& key) const {
        std::vector<Handle<T>> elements;
        for (const Handle<PoolElement>& element : _pools.at({typeid(T), key}).GetActiveElements()) {
            elements.push_back(element.As<T>());
        }
        return elements;
    }

    template <class T>
    void DestroyElements(const std::string& key) {
        _pools.at({typeid(T), key}).DestroyElements();
    }

protected:
    AbstractPoolsManager() = default;

    /// Adds the template to the pool of its element's class and `key`, which is made if need be,
    /// with a holder named `holderPrefix` + `key`. Throws DataError if its root has no element.
    void AddPrefab(const std::string& key, const TemplateRef& prefab,
                   const std::string& holderPrefix, Container& container);

private:
    std::map<std::pair<std::type_index, std::string>, PoolContainer> _pools;
};

} // namespace korvath
