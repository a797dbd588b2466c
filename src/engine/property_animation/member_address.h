#pragma once

#include <string_view>

#include "engine/reflection/value.h"

namespace korvath {

class SceneObject;

/// A described field, property or method of a scene object or of one of its components.
struct MemberAddress {
    ObjectRef owner;
    const MemberInfo* member = nullptr;

    /// `name` is "Class.member" for a component's member, or only "member" for the object's own.
    /// Throws TypeError when there is no such thing.
    static MemberAddress Find(SceneObject& object, std::string_view name);
};

} // namespace korvath
