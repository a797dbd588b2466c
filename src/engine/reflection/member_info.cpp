/*
 * Reads, writes and calls described members of objects whose type is known at run time. Address,
 * Get, Set and Invoke first check the member's kind or access, then SelfFor finds the owner's part
 * of the object. Methods and property setters share Call, and refusals made here are TypeErrors
 * that name owner and member.
 */
#include <algorithm>

#include <fmt/format.h>

#include "engine/reflection/value.h"

namespace korvath {

namespace {

[[noreturn]] void Refuse(const MemberInfo& member, std::string_view reason) {
    throw TypeError(fmt::format("{}.{} {}", member.owner->Name(), member.name, reason));
}

void* SelfFor(const MemberInfo& member, ObjectRef object) {
    void* self = object.CastTo(*member.owner);
    if (!self) {
        Refuse(member, "was used on " + (object ? object.Type().Name() : "nothing"));
    }
    return self;
}

Value Call(const MemberInfo& member, const ErasedCall& call, ObjectRef object,
           std::span<const Value> arguments) {
    if (arguments.size() != member.parameters.size()) {
        Refuse(member, fmt::format("takes {} arguments, not {}", member.parameters.size(),
                                   arguments.size()));
    }
    // Keeps the converted arguments alive until the call returns. The addresses are those of each
    // value's storage, not of this vector's elements, so they stay good when it grows.
    std::vector<Value> converted;
    std::vector<void*> addresses;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        converted.push_back(arguments[index].ConvertTo(*member.parameters[index]));
        addresses.push_back(converted.back().Storage().get());
    }
    return call.invoke(call, SelfFor(member, object), addresses.data());
}

} // namespace

const std::string* MemberInfo::FindTag(std::string_view tag) const {
    for (const auto& [tagName, text] : tags) {
        if (tagName == tag) {
            return &text;
        }
    }
    return nullptr;
}

ObjectRef MemberInfo::Address(ObjectRef object) const {
    if (kind != MemberKind::Field) {
        Refuse(*this, "is not a field");
    }
    // The offset counts from the owner's part, not from the whole object: a base 16 bytes in with
    // a field at 8 gives 24.
    return {static_cast<char*>(SelfFor(*this, object)) + offset, *type};
}

Value MemberInfo::Get(ObjectRef object) const {
    if (!IsReadable()) {
        Refuse(*this, "cannot be read");
    }
    if (kind == MemberKind::Field) {
        return Value::CopyOf(Address(object));
    }
    return call.invoke(call, SelfFor(*this, object), nullptr);
}

void MemberInfo::Set(ObjectRef object, const Value& value) const {
    if (!IsWritable()) {
        Refuse(*this, "cannot be written");
    }
    if (kind == MemberKind::Field) {
        Address(object).Assign(value);
    } else {
        // A property's parameters are its setter's, so Call converts the value to what the setter
        // takes.
        Call(*this, setter, object, {&value, 1});
    }
}

Value MemberInfo::Invoke(ObjectRef object, std::span<const Value> arguments) const {
    if (kind != MemberKind::Method) {
        Refuse(*this, "is not a method");
    }
    return Call(*this, call, object, arguments);
}

Value MemberInfo::Invoke(ObjectRef object) const {
    return Invoke(object, {});
}

} // namespace korvath
