#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/reflection/value.h"

namespace korvath {

class ReactiveCollectionBase;
class ReactivePropertyBase;

/// One end of a data connection: a member of a view or of a view model. Using it throws TypeError
/// when the member does not exist or its owner is gone.
class IDataBindTarget {
public:
    IDataBindTarget(Handle<Tracked> owner, std::string memberName);
    virtual ~IDataBindTarget() = default;

    Handle<Tracked> Owner() const { return _owner; }
    const std::string& MemberName() const { return _memberName; }
    virtual Value GetValue() const = 0;
    virtual void SetValue(const Value& value) const = 0;

protected:
    /// `kind` and `ownerKind` are the words for the member in the two messages.
    const MemberInfo& RequireMember(std::string_view kind, std::string_view ownerKind) const;
    ObjectRef WholeOwner() const { return _whole; }

private:
    Handle<Tracked> _owner;
    ObjectRef _whole;
    std::string _memberName;
    const MemberInfo* _member;
};

class PropertyBindTarget final : public IDataBindTarget {
public:
    using IDataBindTarget::IDataBindTarget;

    Value GetValue() const override;
    void SetValue(const Value& value) const override;
};

class ReactivePropertyBindTarget final : public IDataBindTarget {
public:
    using IDataBindTarget::IDataBindTarget;

    ReactivePropertyBase& Property() const;
    Value GetValue() const override;
    void SetValue(const Value& value) const override;

private:
    const TypeInfo& ValueType() const;
};

class ReactiveCollectionBindTarget final : public IDataBindTarget {
public:
    using IDataBindTarget::IDataBindTarget;

    ReactiveCollectionBase& Collection() const;
    const TypeInfo& ElementType() const;
    /// The collection itself.
    Value GetValue() const override;
    /// A collection is never written through a binding.
    void SetValue(const Value& /*value*/) const override {}

private:
    const MemberInfo& Member() const;
};

/// A described method of a view, to be called by a command.
class CommandBindTarget final : public Tracked {
public:
    CommandBindTarget(Handle<Tracked> owner, const MemberInfo& method);

    const std::string& CommandName() const { return _method.name; }
    /// Takes the addresses of arguments of those types. Throws TypeError if the method takes
    /// others.
    std::function<void(void* const*)>
    Delegate(const std::vector<const std::type_info*>& types) const;

private:
    Handle<Tracked> _owner;
    const MemberInfo& _method;
};

} // namespace korvath
