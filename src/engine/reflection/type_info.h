#pragma once

// The type table: what is known at run time about each type, and its members by name. Types enter
// it through KORVATH_DESCRIBE (describe.h). It never changes once filled, so engines share it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace korvath {

class Container;
class DataReader;
class DataWriter;
class Json;
class ObjectRef;
class TypeInfo;
class Value;

/// A value of the wrong type, a missing member, or an operation that a type does not have.
class TypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TypeKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Class,
    List,     ///< vector, deque, set, array.
    Map,      ///< Any map, and a vector of pairs, which keeps the order of the data.
    Optional, ///< This kind and those below lead to one object, or to none.
    Unique,
    Shared,
    Pointer,
    Handle,
    Asset,
};

/// Called for each element of a container; `key` is null in a list.
using ElementVisitor = std::function<void(void* key, void* element)>;

/// The operations of one type, on untyped addresses. Those that do not apply are null.
struct TypeOperations {
    TypeKind kind = TypeKind::Class;
    const TypeInfo* element = nullptr;
    const TypeInfo* key = nullptr;

    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    /// Only for classes that use shared_from_this.
    std::shared_ptr<void> (*createShared)() = nullptr;
    void* (*clone)(const void*) = nullptr;
    void (*assign)(void* to, const void* from) = nullptr;
    void (*clear)(void*) = nullptr;

    /// For a polymorphic class: moves `object` to the start of the whole object, gives its class.
    const std::type_info& (*wholeObject)(void*& object) = nullptr;

    std::int64_t (*getInt)(const void*) = nullptr;
    /// False when the number does not fit.
    bool (*setInt)(void*, std::int64_t) = nullptr;

    void (*forEach)(const void* container, const ElementVisitor& visit) = nullptr;
    /// Makes element number `index`, has `fill` fill it and adds it. False when there is no room.
    bool (*add)(void* container, std::size_t index, const ElementVisitor& fill) = nullptr;

    void* (*target)(const void* holder) = nullptr;
    std::shared_ptr<void> (*owner)(const void* holder) = nullptr;
    /// Makes `holder` lead to `target`. An optional ignores the arguments and becomes a default.
    void (*point)(void* holder, void* target, const std::shared_ptr<void>& owner) = nullptr;

    std::function<void(void*, const Json&, DataReader&)> read;
    std::function<Json(const void*, DataWriter&)> write;
};

/// A member function or a lambda without captures, with its signature erased.
struct ErasedCall {
    Value (*invoke)(const ErasedCall&, void* self, void* const* arguments) = nullptr;
    std::array<void*, 2> function{};

    explicit operator bool() const { return invoke != nullptr; }
};

enum class MemberKind { Field, Property, Method };

/// A field, property or method. `object` may be of the declaring class or of any derived from it.
/// Misuse throws TypeError.
struct MemberInfo {
    std::string name;
    MemberKind kind = MemberKind::Field;
    const TypeInfo* owner = nullptr;
    /// Of the field or property, or of the method's result; null when there is no result.
    const TypeInfo* type = nullptr;
    /// Of the method, or of the property's setter.
    std::vector<const TypeInfo*> parameters;
    std::vector<std::pair<std::string, std::string>> tags;
    std::ptrdiff_t offset = 0;
    ErasedCall call; ///< The method, or the property's getter.
    ErasedCall setter;

    bool IsReadable() const {
        return kind == MemberKind::Field || (kind == MemberKind::Property && call);
    }
    bool IsWritable() const { return kind == MemberKind::Field || setter; }
    /// The text given with a tag, or null when the member does not carry it.
    const std::string* FindTag(std::string_view tag) const;

    /// The field itself, in place.
    ObjectRef Address(ObjectRef object) const;
    Value Get(ObjectRef object) const;
    /// Values and arguments are converted as by Value::ConvertTo.
    void Set(ObjectRef object, const Value& value) const;
    Value Invoke(ObjectRef object, std::span<const Value> arguments) const;
    Value Invoke(ObjectRef object) const;
};

struct Enumerator {
    std::string name;
    std::int64_t value = 0;
};

/// One type. There is exactly one TypeInfo per type, so they compare by address.
class TypeInfo {
public:
    /// A method that takes its arguments from a container.
    struct Injector {
        void (*invoke)(const Injector&, void* self, Container&) = nullptr;
        std::array<void*, 2> function{};
    };

    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    static const TypeInfo& Of(const std::type_info& id);
    /// The described type that data calls `name` (and that is a `base`, if given), or null. Throws
    /// TypeError when several fit.
    static const TypeInfo* Find(std::string_view name, const TypeInfo* base = nullptr);
    /// Every described type, by name.
    static std::span<const TypeInfo* const> All();

    /// The name in data, without namespaces; for a type not described, its name in C++.
    const std::string& Name() const { return _isNamed ? _name : NameFromId(); }
    const std::type_info& Id() const { return *_id; }
    TypeKind Kind() const { return _operations.kind; }
    bool IsDescribed() const { return _described; }
    /// True for the type itself and for any of its public bases.
    bool IsA(const TypeInfo& base) const;
    /// Nearest first.
    std::span<const TypeInfo* const> Bases() const { return _bases; }
    /// The part of `object`, which is of this type, that is a `base`; null when it is not one.
    void* Upcast(void* object, const TypeInfo& base) const;
    /// What a container holds, a reference leads to, or a class names as its `ValueType`.
    const TypeInfo* Element() const { return _operations.element; }
    const TypeOperations& Operations() const { return _operations; }

    /// Those the class describes itself, in the order described.
    std::span<const MemberInfo> OwnMembers() const { return _members; }
    /// Its own members and then those of its bases, less any that a nearer one hides.
    std::span<const MemberInfo* const> Members() const;
    /// A field or property, own or inherited; null when there is none.
    const MemberInfo* FindValue(std::string_view name) const;
    const MemberInfo* FindMethod(std::string_view name) const;
    std::span<const Enumerator> Enumerators() const { return _enumerators; }

    /// A default object. Throws TypeError for a type that has no default constructor.
    Value Create() const;
    /// Runs the `Inject` methods of an object of this type, those of bases first.
    void Inject(void* object, Container& container) const;
    /// Runs the `Validate` checks of an object of this type, those of bases first.
    void Validate(void* object) const;

private:
    friend class TypeTable;
    friend class TypeBuilderBase;

    explicit TypeInfo(const std::type_info& id);
    const std::string& NameFromId() const;

    const std::type_info* _id;
    /// A description names its type; another type is named from its mangled name when asked.
    mutable std::string _name;
    mutable bool _isNamed = false;
    bool _described = false;
    TypeOperations _operations;
    std::vector<const TypeInfo*> _bases;
    /// Where each base lies in an object, learned at the first cast to it.
    mutable std::vector<std::ptrdiff_t> _baseOffsets;
    std::vector<MemberInfo> _members;
    mutable std::vector<const MemberInfo*> _allMembers;
    std::vector<Enumerator> _enumerators;
    std::vector<Injector> _injectors;
    std::vector<ErasedCall> _validators;
};

namespace detail {

/// The entry of a type, for the templates that fill it in.
TypeOperations& OperationsOf(const std::type_info& id);

/// Queues a description at start-up. They all run at the first use of the table.
struct TypeRegistration {
    explicit TypeRegistration(void (*describe)());
};

} // namespace detail

} // namespace korvath
