/*
 * Turns a reflected object into JSON by recursion. WriteFrom picks a form by the object's type,
 * and members, targets, elements and keys all come back to it, so overrides and converters take
 * effect at any depth. The type table supplies the members and operations; the writer itself holds
 * only its rules.
 */
#include "engine/reflection/data_writer.h"

#include "engine/reflection/enums.h"

namespace korvath {

DataWriter::~DataWriter() = default;

Json DataWriter::WriteFrom(ObjectRef object) {
    if (!object) {
        return nullptr;
    }
    const TypeInfo& type = object.Type();
    const TypeOperations& operations = type.Operations();
    // Calling WriteFrom on the same object from inside a converter would come straight back here;
    // WriteMembers is the way to the plain form.
    if (operations.write) {
        return operations.write(object.Address(), *this);
    }
    switch (type.Kind()) {
    case TypeKind::Bool:
        return *object.As<bool>();
    case TypeKind::Int:
        return operations.getInt(object.Address());
    case TypeKind::Float:
        return object.As<float>() ? Json(*object.As<float>()) : Json(*object.As<double>());
    case TypeKind::String:
        return *object.As<std::string>();
    case TypeKind::Enum: {
        const std::int64_t number = operations.getInt(object.Address());
        // A value that no enumerator has, such as two flags combined, falls back to its number.
        const Enumerator* named = _rules.enumsAsNumbers ? nullptr : FindEnumerator(type, number);
        return named ? Json(named->name) : Json(number);
    }
    case TypeKind::Class:
        return WriteMembers(object);
    case TypeKind::List:
    case TypeKind::Map:
        return WriteContainer(object);
    case TypeKind::Optional:
    case TypeKind::Unique:
    case TypeKind::Shared:
    case TypeKind::Asset:
        return WriteTarget({operations.target(object.Address()), *type.Element()}, *type.Element());
    case TypeKind::Pointer:
    case TypeKind::Handle:
        break;
    }
    return nullptr;
}

Json DataWriter::WriteMembers(ObjectRef object) {
    if (!object.Type().IsDescribed()) {
        throw TypeError(object.Type().Name() + " is not described, so it cannot be written");
    }
    Json json = Json::Object();
    for (const MemberInfo* member : object.Type().Members()) {
        // Skips what could not be set again on reading: SceneObject's `parent`, for example, has a
        // getter and no setter.
        if (!member->IsReadable() || !member->IsWritable()) {
            continue;
        }
        Json value = member->kind == MemberKind::Field ? WriteFrom(member->Address(object))
                                                       : WriteFrom(member->Get(object).Held());
        if (!value.IsNull() || !_rules.omitNulls) {
            json.Members().emplace_back(member->name, std::move(value));
        }
    }
    return json;
}

Json DataWriter::WriteTarget(ObjectRef target, const TypeInfo& declared) {
    Json json = WriteFrom(target);
    // The type name needs an object to live in, so null and classes whose converter gives an array
    // or a string go without it.
    if (json.IsObject() && &target.Type() != &declared) {
        json.Members().emplace(json.Members().begin(), "$type", target.Type().Name());
    }
    return json;
}

Json DataWriter::WriteContainer(ObjectRef container) {
    const TypeOperations& operations = container.Type().Operations();
    Json json = operations.key ? Json::Object() : Json::Array();
    operations.forEach(container.Address(), [&](void* key, void* element) {
        // omitNulls does not apply here: a null element stays, so positions in a list hold.
        Json value = WriteFrom({element, *operations.element});
        if (!key) {
            json.Add(std::move(value));
            return;
        }
        const Json name = WriteFrom({key, *operations.key});
        // A key that is not a string becomes its JSON text, so the integer 7 is stored under "7".
        json.Set(name.IsString() ? name.AsString() : name.Dump(), std::move(value));
    });
    return json;
}

} // namespace korvath
