#pragma once

#include "engine/core/log.h"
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

} // namespace korvath
