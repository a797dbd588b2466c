#pragma once

#include "engine/reflection/data_reader.h"
#include "engine/reflection/json.h"
#include "engine/reflection/value.h"

#include <memory>
#include <string>
#include <type_traits>

namespace korvath {

/// A named, typed value of a skill graph, or a parameter of one of its nodes.
///
/// A node's variable holds a value of its own unless it is shared: then it stands for the graph's
/// variable of the same name. In data a shared variable is "$name", and anything else is a value.
class SharedVariable {
public:
    SharedVariable() = default;
    SharedVariable(const SharedVariable&) = delete;
    SharedVariable& operator=(const SharedVariable&) = delete;
    virtual ~SharedVariable() = default;

    std::string ToString() const { return GetValue().ToString(); }
    virtual Value GetValue() const = 0;
    /// Clears the value of its own; a link stays.
    virtual void Reset() = 0;
    /// Throws TypeError for a value that it cannot hold.
    virtual void SetValue(const Value& value) = 0;
    /// Does nothing unless this one is shared and `variable` is another.
    void Link(SharedVariable* variable);
    /// With the value of its own, and unlinked.
    virtual std::unique_ptr<SharedVariable> Clone() const = 0;

    /// `Value` for a variable that takes anything.
    virtual const TypeInfo& HeldType() const = 0;
    bool CanLinkTo(const SharedVariable& other) const;

    void ReadData(const Json& json, DataReader& reader);

    bool isShared = false;
    std::string name;

protected:
    virtual void ReadValue(const Json& json, DataReader& reader) = 0;
    /// Throws TypeError unless the link is to a variable of a fitting type.
    SharedVariable& CheckedLink() const;

    SharedVariable* _link = nullptr;
};

/// Reads "Int" or {"Int": 3}: the kind of a variable, and perhaps its first value.
std::unique_ptr<SharedVariable> ReadVariableOfAnyKind(const Json& json, DataReader& reader);

/// Instantiated only for the kinds in variable_kinds.h.
template <class T>
class GenericSharedVariable final : public SharedVariable {
public:
    GenericSharedVariable();
    explicit GenericSharedVariable(T value);
    ~GenericSharedVariable() override;

    T Get() const;
    void Set(T value);
    /// For handles and asset references, which throw when they are empty.
    T operator->() const { return Get(); }

    Value GetValue() const override;
    void Reset() override;
    void SetValue(const Value& value) override;
    std::unique_ptr<SharedVariable> Clone() const override;
    const TypeInfo& HeldType() const override;

private:
    void ReadValue(const Json& json, DataReader& reader) override;

    T mValue{};
};

} // namespace korvath
