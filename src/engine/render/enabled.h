#pragma once

#include <span>
#include <vector>

#include "engine/core/engine.h"

namespace korvath {

/// The engine's enabled components of one kind, in the order in which they were enabled. Each adds
/// itself in OnEnable and removes itself in OnDisable.
template <class T>
class Enabled {
public:
    static std::span<T* const> All() { return Engine::Get<Enabled>()._components; }
    /// A copy, for walks during which one may be disabled.
    static std::vector<T*> Snapshot() { return Engine::Get<Enabled>()._components; }
    /// The one enabled last, or null.
    static T* Latest() { return All().empty() ? nullptr : All().back(); }
    static void Add(T* component) { Engine::Get<Enabled>()._components.push_back(component); }
    static void Remove(T* component) { std::erase(Engine::Get<Enabled>()._components, component); }

private:
    std::vector<T*> _components;
};

} // namespace korvath
