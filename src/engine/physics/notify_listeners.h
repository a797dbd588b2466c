#pragma once

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace korvath {

/// Calls `notify` with each `Listener` on `object`, for as long as the object stays active.
/// An exception ends only the call that it arose in.
template <class Listener, class Notify>
void NotifyListeners(SceneObject& object, Notify notify) {
    for (const Handle<Listener>& listener : object.GetAll<Listener>()) {
        if (listener && object.IsActiveInHierarchy()) {
            Guarded(object.Name(), [&] { notify(*listener); });
        }
    }
}

} // namespace korvath
