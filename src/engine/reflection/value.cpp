/*
 * Holds and converts values whose type is known only at run time. An ObjectRef is an address with
 * its type, while a Value also shares ownership of storage. ConvertTo first tries to share the
 * object or a part of it, and only then creates a default of the wanted type for FillFrom to fill.
 * Lists and optionals recurse, since their contents go through ObjectRef::Assign, which calls
 * ConvertTo again.
 */
#include "engine/reflection/value.h"

#include <fmt/format.h>

#include "engine/reflection/data_writer.h"
#include "engine/reflection/describe.h"

namespace korvath {

namespace {

[[noreturn]] void RefuseConversion(const Value& value, const TypeInfo& type) {
    throw TypeError(fmt::format("cannot convert {} to {}",
                                value.IsEmpty() ? "nothing" : value.Target().Type().Name(),
                                type.Name()));
}

/// Points `holder` at the object that `value` stands for. False when it cannot hold that object.
bool PointAt(ObjectRef holder, const Value& value) {
    const TypeOperations& operations = holder.Type().Operations();
    void* target = value.Target().CastTo(*operations.element);
    if (!target) {
        return false;
    }
    const TypeOperations& source = value.Type()->Operations();
    // When the value holds a pointer, its storage keeps alive only that pointer and not the object
    // it leads to, so it cannot serve as owner.
    std::shared_ptr<void> owner = source.target ? nullptr : value.Storage();
    if (source.owner) {
        owner = source.owner(value.Storage().get());
    }
    // A shared_ptr or AssetRef needs a counted owner. A value that holds a Foo* has none to offer
    // and is refused here, while a raw pointer or handle accepts it.
    if (operations.owner && owner.use_count() == 0) {
        return false;
    }
    operations.point(holder.Address(), target, owner);
    return true;
}

void CopyElements(ObjectRef list, const Value& value) {
    const TypeOperations& operations = list.Type().Operations();
    std::size_t index = 0;
    for (const Value& element : value.Elements()) {
        operations.add(list.Address(), index++, [&](void*, void* address) {
            // Each element is converted by itself, so the integers 1 and 2 fill a vector of float
            // with 1.0 and 2.0. One that does not convert ends the copy with TypeError.
            ObjectRef(address, *operations.element).Assign(element);
        });
    }
}

/// Fills the default object `result` from a value of another type. False when they do not convert.
bool FillFrom(ObjectRef result, const Value& value) {
    const TypeOperations& to = result.Type().Operations();
    if (value.IsEmpty()) {
        // The result is already a default, so true leaves it as it is. Numbers, bools and enums
        // refuse an empty value.
        return to.target || to.forEach || to.kind == TypeKind::String;
    }
    const ObjectRef source = value.Target();
    const TypeOperations& from = source.Type().Operations();
    switch (to.kind) {
    case TypeKind::Int:
    case TypeKind::Enum:
        // Integers and enums convert both ways, but one enum never becomes another. A number that
        // does not fit makes setInt return false, and ConvertTo drops the result.
        return from.getInt && (to.kind == TypeKind::Int || from.kind == TypeKind::Int) &&
               to.setInt(result.Address(), from.getInt(source.Address()));
    case TypeKind::Float: {
        if (from.kind != TypeKind::Int && from.kind != TypeKind::Float) {
            return false;
        }
        const Json number = DataWriter().WriteFrom(source);
        result.Assign(result.As<float>() ? Value(number.AsFloat()) : Value(number.AsDouble()));
        return true;
    }
    case TypeKind::List:
        if (from.kind != TypeKind::List || !to.add) {
            return false;
        }
        CopyElements(result, value);
        return true;
    case TypeKind::Optional:
        // Assign needs an object to write to, so the optional gets a default first: 5 into a
        // std::optional<float> makes 0.0 and then 5.0.
        to.point(result.Address(), nullptr, nullptr);
        result.Target().Assign(value);
        return true;
    case TypeKind::Shared:
    case TypeKind::Pointer:
    case TypeKind::Handle:
    case TypeKind::Asset:
        return PointAt(result, value);
    // A unique_ptr ends here, as it would become a second owner of an object that the value still
    // refers to.
    default:
        return false;
    }
}

} // namespace

ObjectRef::ObjectRef(void* address, const TypeInfo& type) : _address(address), _type(&type) {
    // A reference to a base part becomes one to the whole object and its class. Comparing
    // addresses skips the table lookup when the declared type is already the actual one.
    if (const auto wholeObject = type.Operations().wholeObject; wholeObject && _address) {
        const std::type_info& actual = wholeObject(_address);
        if (&actual != &type.Id()) {
            _type = &TypeInfo::Of(actual);
        }
    }
}

const TypeInfo& ObjectRef::Type() const {
    if (!_address) {
        throw TypeError("there is no object");
    }
    return *_type;
}

void* ObjectRef::CastTo(const TypeInfo& type) const {
    if (!_address || _type == &type) {
        return _address;
    }
    return _type->Upcast(_address, type);
}

ObjectRef ObjectRef::Target() const {
    // Follows references to the end, so a std::optional<std::shared_ptr<Foo>> leads to the Foo. A
    // null on the way gives a reference without an address.
    if (!_address || !_type->Operations().target) {
        return *this;
    }
    return ObjectRef(_type->Operations().target(_address), *_type->Element()).Target();
}

void ObjectRef::Assign(const Value& value) const {
    const auto assign = Type().Operations().assign;
    if (!assign) {
        throw TypeError(_type->Name() + " cannot be assigned; describe it as Copyable");
    }
    // The converted Value is a temporary that lives until this statement ends, so its storage
    // outlasts the copy.
    assign(_address, value.ConvertTo(*_type).Storage().get());
}

Value::Value(std::shared_ptr<void> object, const TypeInfo& type)
    : _object(std::move(object)), _type(&type) {}

Value::Value(void* object, void (*destroy)(void*), const TypeInfo& type)
    : _object(object, destroy), _type(&type) {}

Value Value::CopyOf(ObjectRef object) {
    if (!object) {
        return {};
    }
    if (const Value* value = object.As<Value>()) {
        return *value;
    }
    const TypeOperations& operations = object.Type().Operations();
    if (operations.clone) {
        return {operations.clone(object.Address()), operations.destroy, object.Type()};
    }
    // An object without clone is referred to in place. This pointer has a use count of 0 and is
    // good only while the original lives; PointAt detects it by that count.
    return {std::shared_ptr<void>(std::shared_ptr<void>(), object.Address()), object.Type()};
}

ObjectRef Value::Held() const {
    return _type ? ObjectRef(_object.get(), *_type) : ObjectRef();
}

Value Value::ConvertTo(const TypeInfo& type) const {
    if (_type == &type) {
        return *this;
    }
    if (&type == &TypeOf<Value>()) {
        return {std::make_shared<Value>(*this), type};
    }
    if (void* part = Target().CastTo(type)) {
        // Shares the count of `_object` but points at the part, so nothing is copied and changes
        // reach the original.
        return {std::shared_ptr<void>(_object, part), type};
    }
    // A class is never built from an unrelated value; only the cast above can give one, from a
    // derived object.
    if (type.Kind() == TypeKind::Class || !type.Operations().create) {
        RefuseConversion(*this, type);
    }
    Value result = type.Create();
    if (!FillFrom(result.Held(), *this)) {
        RefuseConversion(*this, type);
    }
    return result;
}

std::vector<Value> Value::Elements() const {
    const ObjectRef list = Target();
    if (!list || list.Type().Kind() != TypeKind::List) {
        throw TypeError("the value is not a list");
    }
    std::vector<Value> elements;
    list.Type().Operations().forEach(list.Address(), [&](void*, void* element) {
        // Elements without clone come back as references into the list, so the list must outlive
        // them.
        elements.push_back(CopyOf({element, *list.Type().Element()}));
    });
    return elements;
}

std::string Value::ToString() const {
    const ObjectRef object = Target();
    if (!object) {
        return "(null)";
    }
    if (const bool* flag = object.As<bool>()) {
        return *flag ? "True" : "False";
    }
    if (const float* number = object.As<float>()) {
        return fmt::format("{}", *number);
    }
    if (object.Type().Kind() == TypeKind::Class && !object.Type().Operations().write) {
        return object.Type().Name();
    }
    const Json json = DataWriter().WriteFrom(object);
    // Text is returned bare, without the quotes of JSON.
    return json.IsString() ? json.AsString() : json.Dump();
}

KORVATH_DESCRIBE(Value) {
    type.Copyable();
}

} // namespace korvath
