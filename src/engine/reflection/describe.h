#pragma once

// Puts a class into the type table. Write this once, in its .cpp, directly in namespace korvath:
//
//     KORVATH_DESCRIBE(SwingDoor) {
//         type.Field("openAngle", &Self::_openAngle)
//             .Property("Locked", &Self::IsLocked, &Self::SetLocked)
//             .Method("Open", &Self::Open)
//             .Inject(&Self::Construct);
//     }
//
// A class with nothing to list has an empty body. Members of described bases are inherited, and
// private members need KORVATH_REFLECTED in the class. See docs/formats/types.md.

#include <bit>
#include <cstring>

#include "engine/injection/arguments.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/data_writer.h"
#include "engine/reflection/enums.h"
#include "engine/reflection/reflected.h"
#include "engine/reflection/value.h"

namespace korvath {

namespace detail {

/// How a parameter or result of type `T` is held in a Value.
template <class T>
using Held = std::conditional_t<std::is_same_v<std::remove_cvref_t<T>, std::string_view> ||
                                    std::is_same_v<std::remove_cvref_t<T>, const char*>,
                                std::string, std::remove_cvref_t<T>>;

template <class Parameter>
decltype(auto) Unpack(void* argument) {
    auto& value = *static_cast<Held<Parameter>*>(argument);
    if constexpr (std::is_same_v<Parameter, const char*>) {
        return value.c_str();
    } else if constexpr (std::is_lvalue_reference_v<Parameter> ||
                         std::is_copy_constructible_v<Parameter>) {
        return value;
    } else {
        return std::move(value);
    }
}

template <class Result>
Value Pack(Result&& result) {
    using Plain = std::remove_cvref_t<Result>;
    if constexpr (!std::is_lvalue_reference_v<Result> || std::is_same_v<Plain, Value>) {
        return Value(std::forward<Result>(result));
    } else if constexpr (std::is_base_of_v<Tracked, Plain>) {
        return Value(Handle<Plain>(const_cast<Plain*>(&result)));
    } else {
        return Value::CopyOf(ObjectRef::Of(result));
    }
}

template <class Function>
std::array<void*, 2> Erase(const Function& function) {
    std::array<void*, 2> bytes{};
    if constexpr (std::is_member_function_pointer_v<Function>) {
        std::memcpy(&bytes, &function, sizeof function);
    } else {
        static_assert(std::is_empty_v<Function>, "A described lambda cannot capture anything.");
    }
    return bytes;
}

template <class Result, class... Parameters>
struct Signature {
    static const TypeInfo* ResultType() {
        if constexpr (std::is_void_v<Result>) {
            return nullptr;
        } else {
            return &TypeOf<Held<Result>>();
        }
    }

    static std::vector<const TypeInfo*> ParameterTypes() {
        return {&TypeOf<Held<Parameters>>()...};
    }

    template <class Self, class Function>
    static Value Invoke(const ErasedCall& call, void* self,
                        [[maybe_unused]] void* const* arguments) {
        const auto run = [&]<std::size_t... index>(std::index_sequence<index...>) -> Result {
            if constexpr (std::is_member_function_pointer_v<Function>) {
                return (static_cast<Self*>(self)->*std::bit_cast<Function>(call.function))(
                    Unpack<Parameters>(arguments[index])...);
            } else {
                return Function{}(*static_cast<Self*>(self),
                                  Unpack<Parameters>(arguments[index])...);
            }
        };
        if constexpr (std::is_void_v<Result>) {
            run(std::index_sequence_for<Parameters...>{});
            return {};
        } else {
            return Pack<Result>(run(std::index_sequence_for<Parameters...>{}));
        }
    }

    template <class Self, class Function>
    static void Inject(const TypeInfo::Injector& injector, void* self, Container& container) {
        [[maybe_unused]] ArgumentSource source(container);
        (static_cast<Self*>(self)->*std::bit_cast<Function>(injector.function))(
            source.Take<Parameters>()...);
    }
};

template <class R, class C, class... P, bool isNoexcept>
Signature<R, P...> MethodSignature(R (C::*)(P...) noexcept(isNoexcept));
template <class R, class C, class... P, bool isNoexcept>
Signature<R, P...> MethodSignature(R (C::*)(P...) const noexcept(isNoexcept));
template <class R, class C, class Self, class... P>
Signature<R, P...> LambdaSignature(R (C::*)(Self, P...) const);

template <class Function>
auto DeduceSignature() {
    if constexpr (std::is_member_function_pointer_v<Function>) {
        return decltype(MethodSignature(Function{})){};
    } else {
        return decltype(LambdaSignature(&Function::operator())){};
    }
}

template <class Function>
using SignatureOf = decltype(DeduceSignature<Function>());

} // namespace detail

/// The part of TypeBuilder that does not depend on the class.
class TypeBuilderBase {
public:
    TypeBuilderBase(const TypeInfo& type, std::string_view name);

    void AddEnumerator(std::string_view name, std::int64_t value);

protected:
    using Parameters = std::vector<const TypeInfo*>;

    void AddField(std::string_view name, const TypeInfo& type, std::ptrdiff_t offset);
    void AddGetter(std::string_view name, const TypeInfo* type, ErasedCall getter);
    void AddSetter(std::string_view name, Parameters parameters, ErasedCall setter);
    void AddMethod(std::string_view name, const TypeInfo* result, Parameters parameters,
                   ErasedCall method);
    void AddTag(std::string_view tag, std::string_view text);
    void AddInjector(TypeInfo::Injector injector);
    void AddValidator(ErasedCall validator);
    TypeOperations& Operations();

private:
    MemberInfo& AddMember(std::string_view name, MemberKind kind, const TypeInfo* type);

    TypeInfo& _type;
};

/// The `type` inside KORVATH_DESCRIBE. Wherever it takes a member function, except in Inject, a
/// lambda without captures whose first parameter is `Self&` will do as well.
template <class Self>
class TypeBuilder : private TypeBuilderBase {
public:
    explicit TypeBuilder(std::string_view name) : TypeBuilderBase(TypeOf<Self>(), name) {
        detail::AddCreation<Self>(Operations());
        if constexpr (std::is_default_constructible_v<Self> &&
                      requires(Self& self) { self.weak_from_this(); }) {
            Operations().createShared = []() -> std::shared_ptr<void> {
                return std::make_shared<Self>();
            };
        }
    }

    /// Optional: the table finds bases by itself. These only state and check the relation.
    template <class Class>
    TypeBuilder& Base() {
        static_assert(std::is_convertible_v<Self*, Class*>);
        return *this;
    }
    template <class... Interfaces>
    TypeBuilder& Implements() {
        static_assert((std::is_convertible_v<Self*, Interfaces*> && ...));
        return *this;
    }

    template <class T, class Owner>
    TypeBuilder& Field(std::string_view name, T Owner::* field) {
        T Self::* const own = field;
        AddField(name, TypeOf<T>(), std::bit_cast<std::ptrdiff_t>(own));
        return *this;
    }

    template <class Getter>
    TypeBuilder& Property(std::string_view name, Getter getter) {
        AddGetter(name, detail::SignatureOf<Getter>::ResultType(), Call(getter));
        return *this;
    }

    /// A property with a setter can be given in data, like a field.
    template <class Getter, class Function>
    TypeBuilder& Property(std::string_view name, Getter getter, Function setter) {
        return Property(name, getter).Setter(name, setter);
    }

    /// A property that can only be written.
    template <class Function>
    TypeBuilder& Setter(std::string_view name, Function setter) {
        AddSetter(name, detail::SignatureOf<Function>::ParameterTypes(), Call(setter));
        return *this;
    }

    template <class Function>
    TypeBuilder& Method(std::string_view name, Function method) {
        using Signature = detail::SignatureOf<Function>;
        AddMethod(name, Signature::ResultType(), Signature::ParameterTypes(), Call(method));
        return *this;
    }

    /// Marks the member listed last, for whoever looks (MemberInfo::FindTag).
    TypeBuilder& Tag(std::string_view tag, std::string_view text = {}) {
        AddTag(tag, text);
        return *this;
    }

    /// A method whose arguments come from the container, called before the object is first used.
    template <class Function>
    TypeBuilder& Inject(Function method) {
        AddInjector({&detail::SignatureOf<Function>::template Inject<Self, Function>,
                     detail::Erase(method)});
        return *this;
    }

    /// Runs after an object has been read from data. To refuse the data, throw any exception; the
    /// reader adds the file and path to its message.
    template <class Function>
    TypeBuilder& Validate(Function check) {
        AddValidator(Call(check));
        return *this;
    }

    /// Gives the class a form of its own in data. `read` takes (Self&, const Json&, DataReader&);
    /// `write` takes (const Self&, DataWriter&) and returns Json.
    template <class Read>
    TypeBuilder& Convert(Read read) {
        Operations().read = [read](void* self, const Json& json, DataReader& reader) {
            read(*static_cast<Self*>(self), json, reader);
        };
        return *this;
    }
    template <class Read, class Write>
    TypeBuilder& Convert(Read read, Write write) {
        Operations().write = [write](const void* self, DataWriter& writer) -> Json {
            return write(*static_cast<const Self*>(self), writer);
        };
        return Convert(read);
    }

    /// Lets Values copy objects of this class even if no other code puts one into a Value.
    TypeBuilder& Copyable() {
        detail::AddCopying<Self>(Operations());
        return *this;
    }

private:
    template <class Function>
    static ErasedCall Call(const Function& function) {
        return {&detail::SignatureOf<Function>::template Invoke<Self, Function>,
                detail::Erase(function)};
    }
};

} // namespace korvath

/// Like KORVATH_DESCRIBE, for a class that data knows by another name.
#define KORVATH_DESCRIBE_AS(Type, name)                                                            \
    template <>                                                                                    \
    struct Description<Type> {                                                                     \
        using Self = Type;                                                                         \
        static void Describe(TypeBuilder<Self>& type);                                             \
        static void Register() {                                                                   \
            TypeBuilder<Self> type(name);                                                          \
            Describe(type);                                                                        \
        }                                                                                          \
        static const detail::TypeRegistration registration;                                        \
    };                                                                                             \
    const detail::TypeRegistration Description<Type>::registration(&Register);                     \
    void Description<Type>::Describe([[maybe_unused]] TypeBuilder<Type>& type)

#define KORVATH_DESCRIBE(Type) KORVATH_DESCRIBE_AS(Type, #Type)
