#pragma once

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <array>
#include <vector>

namespace korvath {

/// Calls `notify` with each `Listener` on `object`, for as long as the object stays active.
/// An exception ends only the call that it arose in.
///
/// The listeners are all found before the first call, since a call may add or remove components;
/// one that a call removes is skipped. Objects have only one or two listeners, which are held
/// without allocating: this runs for every contact and every hit.
template <class Listener, class Notify>
void NotifyListeners(SceneObject& object, Notify notify) {
    constexpr size_t heldInPlace = 4;
    std::array<Handle<Listener>, heldInPlace> first;
    std::vector<Handle<Listener>> rest;
    size_t count = 0;
    for (Component* component : object.Components()) {
        if (Listener* listener = ComponentAs<Listener>(component)) {
            if (count < heldInPlace) {
                first[count] = listener;
            } else {
                rest.emplace_back(listener);
            }
            ++count;
        }
    }
    const auto call = [&](const Handle<Listener>& listener) {
        if (listener && object.IsActiveInHierarchy()) {
            Guarded(object.Name(), [&] { notify(*listener); });
        }
    };
    std::for_each_n(first.begin(), std::min(count, heldInPlace), call);
    std::ranges::for_each(rest, call);
}

/// What NotifyListeners does, for a caller that notifies the same object again and again. The
/// listeners are looked for again only when the object's components are not the ones they were
/// last found among, which is seldom: checking that is much cheaper than asking each component.
template <class Listener>
class KeptListeners {
public:
    template <class Notify>
    void Call(SceneObject& object, Notify notify) {
        if (!IsCurrent(object)) {
            Find(object);
        }
        // A call may change the object's components, and so this list; a copy is what is called.
        constexpr size_t heldInPlace = 4;
        std::array<Handle<Listener>, heldInPlace> first;
        std::vector<Handle<Listener>> rest;
        const size_t count = _listeners.size();
        std::copy_n(_listeners.begin(), std::min(count, heldInPlace), first.begin());
        if (count > heldInPlace) {
            rest.assign(_listeners.begin() + heldInPlace, _listeners.end());
        }
        const auto call = [&](const Handle<Listener>& listener) {
            if (listener && object.IsActiveInHierarchy()) {
                Guarded(object.Name(), [&] { notify(*listener); });
            }
        };
        std::for_each_n(first.begin(), std::min(count, heldInPlace), call);
        std::ranges::for_each(rest, call);
    }

private:
    bool IsCurrent(const SceneObject& object) const {
        const std::span<Component* const> components = object.Components();
        return components.size() == _components.size() &&
               std::equal(components.begin(), components.end(), _components.begin(),
                          [](const Component* component, const Identity& kept) {
                              return component->TrackedIdentity() == kept;
                          });
    }

    void Find(const SceneObject& object) {
        _components.clear();
        _listeners.clear();
        for (Component* component : object.Components()) {
            _components.push_back(component->TrackedIdentity());
            if (Listener* listener = ComponentAs<Listener>(component)) {
                _listeners.emplace_back(listener);
            }
        }
    }

    /// Those among which the listeners were last found, in order.
    std::vector<Identity> _components;
    std::vector<Handle<Listener>> _listeners;
};

} // namespace korvath
