#pragma once

// How the parameters of a constructor or an injected method are filled:
//
//     IFoo&, const IFoo&            the bound IFoo; an error when there is none
//     Handle<IFoo>                  the same, for things that may be destroyed first
//     IFoo*                         the bound IFoo, or null
//     std::vector<IFoo*>            every bound IFoo in binding order (or vector<Handle<IFoo>>)
//     Lazy<IFoo>                    resolved at first use, which breaks a cycle
//     Container&, SignalBus&        those of the scope that makes the object
//
// Extra arguments given to Container::Create come first: each fills the first parameter it fits.
// The types asked for may be incomplete.

#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"

namespace korvath {

class Container;

/// A missing binding or a cycle. The message names the chain of classes that asked.
class InjectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

/// A type that can be asked for: its mangled name, interned so that it compares by address.
using Contract = const char*;

Contract InternContract(const char* mangledName);

template <class T>
Contract ContractOf() {
    // Only a pointer to an incomplete type has a name. It is the type's own, after a "P".
    static const Contract contract = InternContract(typeid(std::remove_cv_t<T>*).name() + 1);
    return contract;
}

/// An object and its actual class.
struct AnyObject {
    void* address = nullptr;
    const std::type_info* type = nullptr;

    template <class T>
    static AnyObject Of(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (object) {
                return {const_cast<void*>(dynamic_cast<const void*>(object)), &typeid(*object)};
            }
        }
        return {const_cast<T*>(object), &typeid(T)};
    }
};

/// An object seen as the contract that was asked for.
struct Resolved {
    void* address = nullptr;
    Identity identity; ///< Unset for an object that is not Tracked.
};

struct ExtraArgument {
    AnyObject value;
    AnyObject target; ///< What `value` leads to, if it is a pointer or a handle.
    bool used = false;
};

Resolved ResolveLazily(Handle<Container> container, Contract contract);

} // namespace detail

/// A dependency that is resolved when it is first used.
template <class T>
class Lazy {
public:
    Lazy() = default;
    explicit Lazy(Handle<Container> container) : _container(container) {}
    /// Already resolved, for an object made by hand.
    Lazy(T& value) : _value(&value) {}

    T* operator->() const {
        if (!_value) {
            _value =
                static_cast<T*>(detail::ResolveLazily(_container, detail::ContractOf<T>()).address);
        }
        return _value;
    }
    T& operator*() const { return *operator->(); }

private:
    Handle<Container> _container;
    mutable T* _value = nullptr;
};

namespace detail {

/// Parameter types that are built for the call, rather than found.
template <class T>
inline constexpr bool isBuiltArgument = std::is_pointer_v<T>;
template <class T>
inline constexpr bool isBuiltArgument<Handle<T>> = true;
template <class T>
inline constexpr bool isBuiltArgument<Lazy<T>> = true;
template <class T>
inline constexpr bool isBuiltArgument<std::unique_ptr<T>> = true;
template <class T>
inline constexpr bool isBuiltArgument<std::vector<T*>> = true;
template <class T>
inline constexpr bool isBuiltArgument<std::vector<Handle<T>>> = true;

/// Supplies the arguments of one call.
class ArgumentSource {
public:
    explicit ArgumentSource(Container& container, std::span<ExtraArgument> extras = {})
        : _container(container), _extras(extras) {}

    template <class Parameter>
    decltype(auto) Take() {
        using T = std::remove_cvref_t<Parameter>;
        if constexpr (isBuiltArgument<T>) {
            return Build(static_cast<T*>(nullptr));
        } else {
            return *static_cast<T*>(Required(ContractOf<T>()).address);
        }
    }

    /// Throws InjectionError if an extra argument fitted no parameter.
    void CheckExtrasUsed() const;

private:
    template <class T>
    T* Build(T**) {
        return static_cast<T*>(Optional(ContractOf<T>()).address);
    }
    template <class T>
    Handle<T> Build(Handle<T>*) {
        if (const void* given = TakeExtra(ContractOf<Handle<T>>()).address) {
            return *static_cast<const Handle<T>*>(given);
        }
        const Resolved found = RequiredTracked(ContractOf<T>());
        return {static_cast<T*>(found.address), found.identity};
    }
    template <class T>
    Lazy<T> Build(Lazy<T>*) {
        return Lazy<T>(ContainerHandle());
    }
    template <class T>
    std::unique_ptr<T> Build(std::unique_ptr<T>*) {
        using Pointer = std::unique_ptr<T>;
        return std::move(*static_cast<Pointer*>(Required(ContractOf<Pointer>()).address));
    }
    template <class T>
    std::vector<T> Build(std::vector<T>*) {
        if (const void* given = TakeExtra(ContractOf<std::vector<T>>()).address) {
            return *static_cast<const std::vector<T>*>(given);
        }
        std::vector<T> all;
        using Element = std::remove_reference_t<decltype(*std::declval<T>())>;
        for (const Resolved& found : All(ContractOf<Element>())) {
            if constexpr (std::is_pointer_v<T>) {
                all.push_back(static_cast<Element*>(found.address));
            } else {
                all.emplace_back(static_cast<Element*>(found.address), found.identity);
            }
        }
        return all;
    }

    Resolved TakeExtra(Contract contract);
    Resolved Optional(Contract contract);
    Resolved Required(Contract contract);
    Resolved RequiredTracked(Contract contract);
    std::vector<Resolved> All(Contract contract);
    Handle<Container> ContainerHandle() const;

    Container& _container;
    std::span<ExtraArgument> _extras;
};

/// Converts to whatever parameter of a constructor of `Owner` it is passed for.
template <class Owner>
struct AnyArgument {
    ArgumentSource& source;

    template <class T>
        requires(!std::is_same_v<std::remove_cv_t<T>, Owner> &&
                 !isBuiltArgument<std::remove_cv_t<T>>)
    operator T&() const {
        return source.Take<T>();
    }
    template <class T>
        requires isBuiltArgument<std::remove_cv_t<T>>
    operator T() const {
        return source.Take<T>();
    }
};

template <class Owner, std::size_t>
using NthArgument = AnyArgument<Owner>;

inline constexpr std::size_t maxConstructorParameters = 40;

/// Makes a `T` with the constructor that has the fewest parameters, but at least as many as given.
template <class T, std::size_t... index>
T* Construct([[maybe_unused]] ArgumentSource& source, std::index_sequence<index...>) {
    if constexpr (requires { new T(NthArgument<T, index>{source}...); }) {
        return new T(NthArgument<T, index>{source}...);
    } else if constexpr (sizeof...(index) < maxConstructorParameters && !std::is_abstract_v<T>) {
        return Construct<T>(source, std::make_index_sequence<sizeof...(index) + 1>{});
    } else {
        static_assert(false, "The class is abstract, or has no one public constructor whose "
                             "parameters can be injected: see arguments.h.");
    }
}

} // namespace detail

} // namespace korvath
