#pragma once

#include "engine/core/date_time.h"
#include "engine/reflection/value.h"

#include <optional>
#include <string>
#include <vector>

namespace korvath {

/// A stored argument. Content writes a plain value, or {"asset": id} for an object.
struct Arg {
    enum class ArgType { Unsupported, Bool, Int, Float, String, Object, DateTime };

    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Value objectValue;
    ArgType argType = ArgType::Unsupported;

    /// The field that `argType` names; nothing for Unsupported and DateTime.
    Value GetValue() const;
    /// Null for Unsupported and DateTime; `Tracked` stands for any object.
    static const TypeInfo* RealType(ArgType type);
    static ArgType FromRealType(const TypeInfo& type);
    static bool IsSupported(const TypeInfo& type) {
        return FromRealType(type) != ArgType::Unsupported;
    }

    void ReadData(const Json& json, DataReader& reader);
};

/// A call that content describes: {"target": an asset's id, "methodName": ..., "args": [...]}.
///
/// Only methods in the type table can be named. Calling throws TypeError when there is no target or
/// no such method, or when the arguments or the result do not fit.
class MethodCallbackBase {
public:
    void SetMethod(Value target, std::string methodName, bool dynamic = false,
                   std::vector<Arg> args = {});

    const Value& Target() const { return _target; }
    const std::string& MethodName() const { return _methodName; }
    /// It takes its argument from the caller, and not from those stored.
    bool IsDynamic() const { return _dynamic; }
    /// Whether content gave it anything to call.
    explicit operator bool() const { return !_methodName.empty(); }

    std::vector<Value> Args() const;
    std::vector<const TypeInfo*> ArgTypes() const;

    void ReadData(const Json& json, DataReader& reader);

protected:
    Value InvokeMethod(const std::vector<Value>& arguments) const;

private:
    const MemberInfo& Method() const;

    Value _target;
    std::string _methodName;
    std::vector<Arg> _args;
    bool _dynamic = false;
};

template <class Result>
class MethodCallback : public MethodCallbackBase {
public:
    /// With the stored arguments.
    Result Invoke() const { return InvokeMethod(Args()).template As<Result>(); }
    /// With this argument alone.
    Result Invoke(const Value& first) const { return InvokeMethod({first}).template As<Result>(); }
};

using SerializedCondition = MethodCallback<bool>;
using DateAndTime = MethodCallback<DateTime>;

class ReflectionUtility {
public:
    /// The described type of that name, with or without namespaces; null when there is none.
    static const TypeInfo* FindType(std::string_view qualifiedTypeName);
    static bool IsGenericList(const TypeInfo& type) { return type.Kind() == TypeKind::List; }
};

} // namespace korvath
