/*
 * Resolves the ends of bindings through reflection. A data target looks its member up once, when
 * built, and reports a failure only when used; its kinds reach a plain value, the value inside a
 * reactive property, or a collection. A command target holds a method that was already found, and
 * turns it into a callable over raw argument addresses once the types have been checked.
 */
#include "ui/bindings/bind_targets.h"

#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"

namespace korvath {
namespace {

// Only a field is asked for its address, so any other kind of member ends in the same error as a
// null from `As`.
template <class Reactive>
Reactive& RequireReactive(const MemberInfo& member, ObjectRef owner, std::string_view kind) {
    auto* reactive =
        member.kind == MemberKind::Field ? member.Address(owner).As<Reactive>() : nullptr;
    if (!reactive) {
        throw TypeError(fmt::format("{} {} not found", kind, member.name));
    }
    return *reactive;
}

} // namespace

// Members are initialised in the order of their declaration, so `_whole` and `_memberName` must
// stay declared before `_member`, whose lookup uses both. A null owner skips the lookup.
IDataBindTarget::IDataBindTarget(Handle<Tracked> owner, std::string memberName)
    : _owner(owner), _whole(owner ? ObjectRef::Of(*owner) : ObjectRef()),
      _memberName(std::move(memberName)),
      _member(owner ? _whole.Type().FindValue(_memberName) : nullptr) {}

const MemberInfo& IDataBindTarget::RequireMember(std::string_view kind,
                                                 std::string_view ownerKind) const {
    // Tested on each use and before the member, because `_member` stays set after the owner is
    // gone.
    if (!_owner) {
        throw TypeError(fmt::format("Owner for {} {} is null", ownerKind, _memberName));
    }
    if (!_member) {
        throw TypeError(fmt::format("{} {} not found", kind, _memberName));
    }
    return *_member;
}

Value PropertyBindTarget::GetValue() const {
    return RequireMember("Property", "property").Get(WholeOwner());
}

void PropertyBindTarget::SetValue(const Value& value) const {
    RequireMember("Property", "property").Set(WholeOwner(), value);
}

ReactivePropertyBase& ReactivePropertyBindTarget::Property() const {
    return RequireReactive<ReactivePropertyBase>(RequireMember("Reactive property", "property"),
                                                 WholeOwner(), "Reactive property");
}

const TypeInfo& ReactivePropertyBindTarget::ValueType() const {
    return *RequireMember("Reactive property", "property").type->Element();
}

Value ReactivePropertyBindTarget::GetValue() const {
    return Value::CopyOf({const_cast<void*>(Property().ValueAddress()), ValueType()});
}

void ReactivePropertyBindTarget::SetValue(const Value& value) const {
    // Converted to the property's own type first, since a bare address carries no type. The
    // converted temporary lives until the end of this statement, and so outlasts the call.
    Property().SetFromAddress(value.ConvertTo(ValueType()).Storage().get());
}

const MemberInfo& ReactiveCollectionBindTarget::Member() const {
    return RequireMember("Reactive collection", "collection");
}

ReactiveCollectionBase& ReactiveCollectionBindTarget::Collection() const {
    return RequireReactive<ReactiveCollectionBase>(Member(), WholeOwner(), "Reactive collection");
}

const TypeInfo& ReactiveCollectionBindTarget::ElementType() const {
    return *Member().type->Element();
}

Value ReactiveCollectionBindTarget::GetValue() const {
    return Member().Get(WholeOwner());
}

CommandBindTarget::CommandBindTarget(Handle<Tracked> owner, const MemberInfo& method)
    : _owner(owner), _method(method) {}

std::function<void(void* const*)>
CommandBindTarget::Delegate(const std::vector<const std::type_info*>& types) const {
    const auto isSame = [](const TypeInfo* parameter, const std::type_info* argument) {
        return parameter->Id() == *argument;
    };
    // Number, order and exact types must all agree, and no conversion is tried: a method that
    // takes a `float` is refused for a command that passes an `int`.
    if (!std::ranges::equal(_method.parameters, types, isSame)) {
        throw TypeError(fmt::format("{}.{} does not take the arguments of its command",
                                    _method.owner->Name(), _method.name));
    }
    // The method is captured by reference, so its description must outlive the callable. The owner
    // is dereferenced without a test, so the caller has to know that it is alive.
    return [owner = _owner, &method = _method](void* const* arguments) {
        std::vector<Value> values;
        for (const TypeInfo* parameter : method.parameters) {
            // The size of `values` doubles as the index of the next argument: 0 on the first pass,
            // 1 on the second.
            values.push_back(Value::CopyOf({arguments[values.size()], *parameter}));
        }
        method.Invoke(ObjectRef::Of(*owner), values);
    };
}

} // namespace korvath
