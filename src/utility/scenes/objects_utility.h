#pragma once

#include "engine/core/handle.h"

namespace korvath {

class ObjectsUtility {
public:
    /// Whether the reference was ever set; unlike testing the handle, also true for a dead one.
    template <class T>
    static bool Exist(const Handle<T>& object) {
        return object.TargetIdentity().slot != nullptr;
    }
};

} // namespace korvath
