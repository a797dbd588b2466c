/*
 * Resolves a member's textual name to an owner and its described member, looking either on the
 * scene object itself or through its components.
 */
#include "engine/property_animation/member_address.h"

#include "engine/scene/component.h"

namespace korvath {
namespace {

const MemberInfo* MemberOf(ObjectRef owner, std::string_view name) {
    const MemberInfo* value = owner.Type().FindValue(name);
    return value ? value : owner.Type().FindMethod(name);
}

} // namespace

MemberAddress MemberAddress::Find(SceneObject& object, std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == name.npos) {
        if (const MemberInfo* member = MemberOf(ObjectRef::Of(object), name)) {
            return {ObjectRef::Of(object), member};
        }
    } else {
        // Components may share a class name, so the search goes on past one that lacks the member.
        // The name splits at its first dot: "A.b.c" means member "b.c" of class "A".
        for (const Component* component : object.Components()) {
            const ObjectRef owner = ObjectRef::Of(*component);
            const bool isNamed = owner.Type().Name() == name.substr(0, dot);
            if (const MemberInfo* member =
                    isNamed ? MemberOf(owner, name.substr(dot + 1)) : nullptr) {
                return {owner, member};
            }
        }
    }
    throw TypeError(fmt::format("{} has no \"{}\"", object.Path(), name));
}

} // namespace korvath
