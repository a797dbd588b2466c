#include "engine/behaviour_tree/blackboard.h"

#include <fmt/format.h>

#include "engine/core/math.h"
#include "engine/reflection/data_writer.h"

namespace korvath {

namespace {

Value ValueOfLiteral(const Json& json) {
    switch (json.GetKind()) {
    case Json::Kind::Bool:
        return json.AsBool();
    case Json::Kind::Int:
        return json.AsInt();
    case Json::Kind::Double:
        return json.AsFloat();
    case Json::Kind::String:
        return json.AsString();
    case Json::Kind::Array:
        return json.Size() == 2 ? Value(DataReader().Read<Vec2>(json))
                                : Value(DataReader().Read<Vec3>(json));
    default:
        return {};
    }
}

} // namespace

void TreeVariable::Set(const Value& value) {
    const TypeInfo* type = _value.Type();
    const TypeOperations* operations = type ? &type->Operations() : nullptr;
    if (operations && value.Type() == type && operations->assign && !operations->wholeObject) {
        // A value of the variable's own type, whose objects are not told apart by their class: as
        // Assign would do, without a converted copy of the value.
        operations->assign(_value.Storage().get(), value.Storage().get());
    } else if (type) {
        _value.Held().Assign(value);
    } else {
        _value = Value::CopyOf(value.Held());
    }
}

void* TreeVariable::Require(const TypeInfo& type, DataReader& reader) {
    if (!_value.Type()) {
        _value = type.Create();
        if (!_initial.IsNull()) {
            const std::string step = "(initial value of " + _name + ")";
            const DataReader::Step inside(reader, step);
            reader.ReadInto(_initial, _value.Held());
        }
    }
    if (_value.Type() != &type) {
        reader.Fail(fmt::format("the variable {} is a {}, not a {}", _name, _value.Type()->Name(),
                                type.Name()));
    }
    return _value.Storage().get();
}

void TreeVariable::InferType() {
    if (!_value.Type()) {
        // Code may write a fraction into a variable whose initial value merely looks whole.
        _value = _initial.IsInt() ? Value(_initial.AsFloat()) : ValueOfLiteral(_initial);
    }
}

TreeVariable& Blackboard::Declare(std::string_view name, const Json& initial) {
    TreeVariable* existing = Find(name);
    return existing ? *existing : _variables.emplace_back(std::string(name), initial);
}

TreeVariable* Blackboard::Find(std::string_view name) {
    const auto found = std::ranges::find(_variables, name, &TreeVariable::Name);
    return found == _variables.end() ? nullptr : &*found;
}

Value SharedValue::Get() const {
    return _variable ? _variable->Get() : ValueOfLiteral(_constant);
}

bool SharedValue::IsEmpty() const {
    if (!_variable) {
        return ValueOfLiteral(_constant).IsEmpty();
    }
    // Follows handles and pointers to the end, without finding out the class of what each leads
    // to: a class that has one (whose objects are told apart by their class) is never a handle or
    // a pointer itself, so its class cannot lead any further.
    const Value& value = _variable->Get();
    const TypeInfo* type = value.Type();
    if (!type) {
        return true;
    }
    const void* address = value.Storage().get();
    while (address && type->Operations().target) {
        address = type->Operations().target(address);
        type = type->Element();
    }
    return address == nullptr;
}

void SharedValue::Set(const Value& value) {
    if (_variable) {
        _variable->Set(value);
    }
}

void SharedValue::Assign(const SharedValue& source) {
    if (!source.IsShared() && _variable && _variable->Get().Type()) {
        DataReader("the variable " + _variable->Name())
            .ReadInto(source._constant, _variable->Get().Held());
    } else {
        Set(source.Get());
    }
}

Json SharedValue::AsJson() const {
    return _variable ? DataWriter().WriteFrom(_variable->Get().Held()) : _constant;
}

void SharedValue::ReadData(const Json& json, DataReader& reader) {
    _variable = detail::FindTreeVariable(json, reader);
    _constant = _variable ? Json() : json;
}

} // namespace korvath
