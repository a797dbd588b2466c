/*
 * Turns a call described in content into a reflected method call. Reading loads the target asset,
 * converts each JSON argument to an Arg and checks that the method exists. On invocation the
 * stored arguments, or the one given by the caller, go to InvokeMethod, which looks the method up
 * by name on the target's type. SetMethod fills the same fields from code, without that check.
 */
#include "utility/callbacks/method_callback.h"

#include "engine/content/content_library.h"

#include <fmt/format.h>

namespace korvath {
namespace {

Value LoadAnyAsset(const std::string& id, DataReader& reader) {
    ContentLibrary& content = ContentLibrary::Current();
    // The asset's own document names its type, so a reference in content needs nothing but the id.
    const Json* typeName = content.Contains(id) ? content.Document(id).Find("$type") : nullptr;
    const TypeInfo* type = typeName ? TypeInfo::Find(typeName->AsString()) : nullptr;
    if (type == nullptr) {
        reader.Fail(fmt::format("there is no asset '{}' with a known \"$type\"", id));
    }
    return content.Load(id, *type);
}

} // namespace

Value Arg::GetValue() const {
    switch (argType) {
    case ArgType::Bool:
        return boolValue;
    case ArgType::Int:
        return intValue;
    case ArgType::Float:
        return floatValue;
    case ArgType::String:
        return stringValue;
    case ArgType::Object:
        return objectValue;
    // Unsupported and DateTime have no field here and give an empty value.
    default:
        return {};
    }
}

// Reads the type off the value of a default Arg of that kind, which keeps this in step with
// GetValue. Object needs its own case, since a default objectValue is empty and has no type to
// report.
const TypeInfo* Arg::RealType(ArgType type) {
    return type == ArgType::Object ? &TypeOf<Tracked>() : Arg{.argType = type}.GetValue().Type();
}

Arg::ArgType Arg::FromRealType(const TypeInfo& type) {
    for (const ArgType kind :
         {ArgType::Bool, ArgType::Int, ArgType::Float, ArgType::String, ArgType::Object}) {
        if (type.IsA(*RealType(kind))) {
            return kind;
        }
    }
    // Assets are accepted as objects by a separate test, besides the types that match Tracked.
    return type.IsA(TypeOf<Asset>()) ? ArgType::Object : ArgType::Unsupported;
}

void Arg::ReadData(const Json& json, DataReader& reader) {
    // Whole numbers are tested before numbers in general, so 3 is stored as an Int and 3.5 as a
    // Float.
    if (json.IsBool()) {
        *this = {.boolValue = json.AsBool(), .argType = ArgType::Bool};
    } else if (json.IsInt()) {
        *this = {.intValue = json.AsInt(), .argType = ArgType::Int};
    } else if (json.IsNumber()) {
        *this = {.floatValue = json.AsFloat(), .argType = ArgType::Float};
    } else if (json.IsString()) {
        *this = {.stringValue = json.AsString(), .argType = ArgType::String};
    } else {
        reader.AllowOnly(json, {"asset"});
        *this = {.objectValue = LoadAnyAsset(json["asset"].AsString(), reader),
                 .argType = ArgType::Object};
    }
}

// Replaces the whole call, arguments included. The name is not checked until the method is
// invoked.
void MethodCallbackBase::SetMethod(Value target, std::string methodName, bool dynamic,
                                   std::vector<Arg> args) {
    _target = std::move(target);
    _methodName = std::move(methodName);
    _dynamic = dynamic;
    _args = std::move(args);
}

std::vector<Value> MethodCallbackBase::Args() const {
    std::vector<Value> values;
    for (const Arg& arg : _args) {
        values.push_back(arg.GetValue());
    }
    return values;
}

// In the order of the stored arguments, with null for a kind that has no real type.
std::vector<const TypeInfo*> MethodCallbackBase::ArgTypes() const {
    std::vector<const TypeInfo*> types;
    for (const Arg& arg : _args) {
        types.push_back(Arg::RealType(arg.argType));
    }
    return types;
}

void MethodCallbackBase::ReadData(const Json& json, DataReader& reader) {
    reader.AllowOnly(json, {"target", "methodName", "args", "dynamic"});
    _target = LoadAnyAsset(json["target"].AsString(), reader);
    reader.ReadMember(json, "methodName", _methodName);
    reader.ReadMember(json, "args", _args);
    reader.ReadMember(json, "dynamic", _dynamic);
    // Comes after the target and the name are read, since it needs both. A misspelt method is thus
    // reported while content loads and not at the first call.
    if (_target.Target().Type().FindMethod(_methodName) == nullptr) {
        reader.Fail(fmt::format("the target has no method '{}'", _methodName));
    }
}

Value MethodCallbackBase::InvokeMethod(const std::vector<Value>& arguments) const {
    return Method().Invoke(_target.Target(), arguments);
}

// Looked up afresh for each call, so it follows a target or name changed by SetMethod.
const MemberInfo& MethodCallbackBase::Method() const {
    const TypeInfo& type = _target.Target().Type();
    const MemberInfo* method = type.FindMethod(_methodName);
    if (method == nullptr) {
        throw TypeError(fmt::format("{} has no method '{}'", type.Name(), _methodName));
    }
    return *method;
}

const TypeInfo* ReflectionUtility::FindType(std::string_view qualifiedTypeName) {
    // Keeps what follows the last dot or colon: "a::b::Foo" gives "Foo". With neither present,
    // npos + 1 wraps to 0 and the whole name is used.
    return TypeInfo::Find(qualifiedTypeName.substr(qualifiedTypeName.find_last_of(".:") + 1));
}

} // namespace korvath
