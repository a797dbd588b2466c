#pragma once

#include <deque>

#include "engine/reflection/data_reader.h"

namespace korvath {

/// A named variable of one running tree. Once it has a type it keeps that type and its storage.
class TreeVariable {
public:
    TreeVariable(std::string name, Json initial)
        : _name(std::move(name)), _initial(std::move(initial)) {}

    const std::string& Name() const { return _name; }
    /// Shares the variable's storage; empty while it has no type.
    const Value& Get() const { return _value; }
    /// Converts to the variable's type, or gives it one. Throws TypeError when that cannot be done.
    void Set(const Value& value);

    /// Gives it `type`, and the initial value from the data. Fails `reader` if it has another type.
    void* Require(const TypeInfo& type, DataReader& reader);
    /// If no task has asked for a type, takes that of the initial value.
    void InferType();

private:
    std::string _name;
    Json _initial;
    Value _value;
};

/// The variables of one running tree.
class Blackboard {
public:
    /// The variable, which is added, with that initial value, if it is new.
    TreeVariable& Declare(std::string_view name, const Json& initial = {});
    TreeVariable* Find(std::string_view name);
    std::deque<TreeVariable>& Variables() { return _variables; }

private:
    std::deque<TreeVariable> _variables;
};

namespace detail {
/// The declared variable that `json` names as "@Name"; null when `json` is a constant.
TreeVariable* FindTreeVariable(const Json& json, DataReader& reader);
} // namespace detail

/// An input or output of a task. In data it is a constant, or "@Name" for a variable of the tree.
template <class T>
class Shared {
public:
    Shared() = default;
    Shared(T value) : _constant(std::move(value)) {}

    const T& Value() const { return _variable ? *_variable : _constant; }
    void SetValue(T value) { (_variable ? *_variable : _constant) = std::move(value); }
    /// Whether it stands for a variable of the tree.
    bool IsShared() const { return _variable != nullptr; }

    void ReadData(const Json& json, DataReader& reader) {
        if (TreeVariable* variable = detail::FindTreeVariable(json, reader)) {
            _variable = static_cast<T*>(variable->Require(TypeOf<T>(), reader));
        } else {
            reader.Read(json, _constant);
        }
    }

private:
    T _constant = T();
    T* _variable = nullptr;
};

/// Like Shared, for a value of any type. A constant is a boolean, a number, a string or a vector.
class SharedValue {
public:
    /// Whether the data gave it.
    bool IsSet() const { return _variable || !_constant.IsNull(); }
    bool IsShared() const { return _variable != nullptr; }
    /// The variable it stands for; null for a constant.
    const TreeVariable* Variable() const { return _variable; }
    /// The value that data gives, when it is no variable.
    const Json& Constant() const { return _constant; }
    Value Get() const;
    /// Whether Get() would be empty, without a copy of a variable's value.
    bool IsEmpty() const;
    /// Does nothing for a constant.
    void Set(const Value& value);
    /// Takes the value of `source`. A constant is read as this variable's type.
    void Assign(const SharedValue& source);
    /// The value as data would give it.
    Json AsJson() const;

    void ReadData(const Json& json, DataReader& reader);

private:
    Json _constant;
    TreeVariable* _variable = nullptr;
};

} // namespace korvath
