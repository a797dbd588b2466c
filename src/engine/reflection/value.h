#pragma once

#include "engine/reflection/type_of.h"

namespace korvath {

/// An object of any type, in place. Like a plain pointer, it does not keep the object alive.
class ObjectRef {
public:
    ObjectRef() = default;
    /// A polymorphic object is taken whole, as its actual class.
    ObjectRef(void* address, const TypeInfo& type);

    template <class T>
    static ObjectRef Of(const T& object) {
        return {const_cast<T*>(std::addressof(object)), TypeOf<T>()};
    }

    explicit operator bool() const { return _address != nullptr; }
    void* Address() const { return _address; }
    /// Throws TypeError when empty.
    const TypeInfo& Type() const;

    /// The object as its class or one of its bases; null when it is neither.
    void* CastTo(const TypeInfo& type) const;
    template <class T>
    T* As() const {
        return static_cast<T*>(CastTo(TypeOf<T>()));
    }

    /// What a pointer, handle, optional or asset reference leads to (possibly nothing). Any other
    /// object gives itself.
    ObjectRef Target() const;
    /// Overwrites the object, converting as Value::ConvertTo does.
    void Assign(const Value& value) const;

private:
    void* _address = nullptr;
    const TypeInfo* _type = nullptr;
};

/// A value of any type, or none: what members take and give when they are used by name.
/// Copies of a Value share what it holds, so treat that as constant.
class Value {
public:
    Value() = default;
    Value(const char* text) : Value(std::string(text)) {}
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(std::nullptr_t) {}

    template <class T, class Stored = std::decay_t<T>>
        requires(!std::is_same_v<Stored, Value> && !std::is_same_v<Stored, ObjectRef> &&
                 !std::is_convertible_v<T, const char*> &&
                 !std::is_same_v<Stored, std::string_view>)
    explicit(!std::is_scalar_v<Stored> && !std::is_same_v<Stored, std::string>) Value(T&& value)
        : Value(new Stored(std::forward<T>(value)), &detail::Destroy<Stored>, TypeOf<Stored>()) {
        if constexpr (std::is_lvalue_reference_v<T>) {
            static_cast<void>(madeCopyable<Stored>);
        }
    }
    Value(std::shared_ptr<void> object, const TypeInfo& type);

    /// A copy of `object`. When its type cannot be copied, the value refers to the object itself
    /// and must not outlive it.
    static Value CopyOf(ObjectRef object);

    /// True when it holds nothing, or a pointer, handle or optional that leads nowhere.
    bool IsEmpty() const { return !Target(); }
    /// The type held; null when there is none.
    const TypeInfo* Type() const { return _type; }
    /// What it holds, in place.
    ObjectRef Held() const;
    /// The object it stands for: what it holds, or what that leads to.
    ObjectRef Target() const { return Held().Target(); }
    const std::shared_ptr<void>& Storage() const { return _object; }

    /// Converts a whole number to a fraction or an enumeration and back to a whole number; between
    /// kinds of reference to one object, up or down its hierarchy; and lists element by element.
    /// An empty value becomes an empty reference or list. Throws TypeError for anything else.
    Value ConvertTo(const TypeInfo& type) const;
    template <class T>
    T As() const {
        static_cast<void>(madeCopyable<T>);
        return *static_cast<const T*>(ConvertTo(TypeOf<T>())._object.get());
    }
    template <class T>
    bool Is() const {
        return _type == &TypeOf<T>();
    }

    /// The elements of a list. Throws TypeError for anything else.
    std::vector<Value> Elements() const;
    /// For logs: a string or an enumerator as it is, "True" or "False", "(null)", an object's
    /// class.
    std::string ToString() const;

private:
    template <class T>
    static inline const detail::TypeRegistration madeCopyable{
        [] { detail::AddCopying<T>(detail::OperationsOf(typeid(T))); }};

    Value(void* object, void (*destroy)(void*), const TypeInfo& type);

    std::shared_ptr<void> _object;
    const TypeInfo* _type = nullptr;
};

} // namespace korvath
