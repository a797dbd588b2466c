/*
 * Runs the calls listed in a scene event, finding each member by name when the event is invoked.
 * The JSON value is converted only then, since the member found decides its type.
 */
#include "engine/property_animation/scene_event.h"

#include "engine/core/log.h"
#include "engine/property_animation/member_address.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"
#include "engine/scene/scene_object.h"

namespace korvath {
namespace {

Value ReadAs(const Json& json, const TypeInfo& type) {
    const Value value = type.Create();
    DataReader().ReadInto(json, value.Held());
    return value;
}

void Run(const SceneCall& call) {
    const auto [owner, member] = MemberAddress::Find(*call.object, call.member);
    // Whatever is not a method is set, with the value read as the member's own type.
    if (member->kind != MemberKind::Method) {
        member->Set(owner, ReadAs(call.value, *member->type));
    } else if (member->parameters.empty()) {
        // The call's value is not looked at here.
        member->Invoke(owner);
    } else {
        // Only the first parameter is given a value, and its type decides how the JSON is read.
        const Value argument = ReadAs(call.value, *member->parameters.front());
        member->Invoke(owner, std::span(&argument, 1));
    }
}

} // namespace

void SceneEvent::Invoke() const {
    for (const SceneCall& call : calls) {
        if (call.object) {
            Guarded(call.member, [&call] { Run(call); });
        }
    }
}

KORVATH_DESCRIBE(SceneCall) {
    type.Field("object", &Self::object).Field("member", &Self::member).Field("value", &Self::value);
}

KORVATH_DESCRIBE(SceneEvent) {
    type.Convert(
        [](Self& self, const Json& json, DataReader& reader) { reader.Read(json, self.calls); });
}

} // namespace korvath
