#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/subscription.h"
#include "engine/injection/arguments.h"
#include "engine/injection/lifecycle.h"
#include "engine/scene/scene_object.h"

namespace korvath {

class SignalBus;

namespace detail {

/// What a binding gives: an object and, when the container is to keep it alive, its owner.
struct Provided {
    AnyObject object;
    std::shared_ptr<const void> owner;
};
using Provider = std::function<Provided(Container&)>;
struct BindingRecord;

template <class T>
void DeleteAs(const void* object) {
    std::destroy_at(static_cast<const T*>(object));
    ::operator delete(const_cast<void*>(object));
}

/// Takes ownership of `object` and injects its methods.
Provided Adopt(Container& container, AnyObject object, void (*destroy)(const void*));

template <class T>
Provided ProvideNew(Container& container) {
    ArgumentSource source(container);
    return Adopt(container, {Construct<T>(source, std::index_sequence<>{}), &typeid(T)},
                 &DeleteAs<T>);
}

template <class T>
ExtraArgument MakeExtra(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        return {AnyObject::Of(&value), AnyObject::Of(value)};
    } else if constexpr (requires { value.TargetIdentity(); }) {
        return {AnyObject::Of(&value), AnyObject::Of(value.Get())};
    } else {
        return {AnyObject::Of(std::addressof(value))};
    }
}

template <class T>
decltype(auto) LiteralAsString(T&& value) {
    if constexpr (std::is_array_v<std::remove_cvref_t<T>>) {
        return std::string(value);
    } else {
        return std::forward<T>(value);
    }
}

} // namespace detail

/// Refines the binding just made. Do not keep it.
class Binding {
public:
    /// The same object answers for these too.
    template <class... Contracts>
    Binding& As() {
        (AddContract(detail::ContractOf<Contracts>()), ...);
        return *this;
    }
    /// A new object for each request. The scope that asked owns it until that scope ends, so do not
    /// resolve one over and over from a long-lived scope.
    Binding& Transient();
    /// It answers only requests that give this id.
    Binding& WithId(std::string id);
    /// Made when the container starts, rather than at the first request.
    Binding& NonLazy();

private:
    friend class Container;
    Binding(Container& container, detail::BindingRecord& record)
        : _container(container), _record(record) {}
    void AddContract(detail::Contract contract);

    Container& _container;
    detail::BindingRecord& _record;
};

/// A scope of dependency injection.
///
/// Nothing is made, or checked, until it is asked for. A request goes to the latest binding in this
/// scope, or else to the parent. The scope owns what its bindings make, and destroys it newest
/// first. arguments.h says how constructor parameters are filled.
class Container final : public Tracked {
public:
    explicit Container(Handle<Container> parent = {});
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container() override;

    /// The engine's game-wide scope.
    static Container& Root();

    /// One `Class` for the scope, made at the first request for `Contract`.
    template <class Contract, class Class = Contract>
    Binding Bind() {
        static_assert(std::is_convertible_v<Class*, Contract*>);
        return Add(detail::ContractOf<Contract>(), &detail::ProvideNew<Class>, Lifetime::Single);
    }
    /// One `Class` that answers for itself and for every public base, the lifecycle ones included.
    template <class Class>
    Binding BindInterfaces() {
        return AddBases(Bind<Class>(), typeid(Class));
    }

    /// An object that lives elsewhere. It must outlive its users, unless it is Tracked: then a
    /// request made after its end is an InjectionError.
    template <class Contract>
    Binding BindInstance(const std::type_identity_t<Contract>& object) {
        return AddInstance(detail::ContractOf<Contract>(), {detail::AnyObject::Of(&object)});
    }
    template <class Contract>
    Binding BindInstance(const std::type_identity_t<Contract>&& temporary) = delete;
    template <class Contract, class Class>
    Binding BindInstance(Handle<Class> object) {
        return BindInstance<Contract>(*object);
    }
    /// An object that the scope keeps alive.
    template <class Contract, class Class>
    Binding BindInstance(std::shared_ptr<Class> object) {
        const Contract* contract = object.get();
        return AddInstance(detail::ContractOf<Contract>(),
                           {detail::AnyObject::Of(contract), std::move(object)});
    }
    template <class Contract, class Class>
    Binding BindInstance(std::unique_ptr<Class> object) {
        return BindInstance<Contract>(std::shared_ptr<Class>(std::move(object)));
    }

    /// Like Bind, but `make` makes the object: it takes Container& and returns a smart pointer.
    template <class Contract, class Make>
    Binding BindFactory(Make make) {
        const auto provide = [make](Container& container) -> detail::Provided {
            const std::shared_ptr<const Contract> made = make(container);
            return {detail::AnyObject::Of(made.get()), made};
        };
        return Add(detail::ContractOf<Contract>(), provide, Lifetime::Single);
    }
    /// `get` is asked at every request: it takes Container& and returns a reference.
    template <class Contract, class Get>
    Binding BindGetter(Get get) {
        static_assert(std::is_lvalue_reference_v<decltype(get(*this))>,
                      "Declare the result as a reference.");
        const auto provide = [get](Container& container) -> detail::Provided {
            return {detail::AnyObject::Of<Contract>(&get(container))};
        };
        return Add(detail::ContractOf<Contract>(), provide, Lifetime::PerRequest);
    }

    /// Throws InjectionError when nothing is bound.
    template <class Contract>
    Contract& Resolve(std::string_view id = {}) {
        return *static_cast<Contract*>(Require(detail::ContractOf<Contract>(), id).address);
    }
    template <class Contract>
    Contract* TryResolve(std::string_view id = {}) {
        return static_cast<Contract*>(Find(detail::ContractOf<Contract>(), id).address);
    }
    /// In binding order, this scope's before its parent's.
    template <class Contract>
    std::vector<Contract*> ResolveAll() {
        return detail::ArgumentSource(*this).Take<std::vector<Contract*>>();
    }
    template <class Contract>
    bool HasBinding(std::string_view id = {}) const {
        return IsBound(detail::ContractOf<Contract>(), id);
    }

    /// Makes and injects a `Class`, bound or not, for the caller to own. Each extra argument fills
    /// the first constructor parameter of its type.
    template <class Class, class... Extras>
    std::unique_ptr<Class> Create(Extras&&... extras) {
        return CreateWith<Class>(detail::LiteralAsString(std::forward<Extras>(extras))...);
    }

    /// Calls the methods that the object's description marks with `Inject`.
    template <class Class>
    void Inject(Class& object) {
        InjectMethods(detail::AnyObject::Of(&object));
    }
    /// Injects every component on and below `object`.
    void InjectHierarchy(SceneObject& object);
    /// Adds a component, made by Create, to `object`. On an active object it is injected before it
    /// is attached, so its injected method must not use Object().
    template <class Class, class... Extras>
    Handle<Class> AddComponent(SceneObject& object, Extras&&... extras) {
        detail::ExtraArgument given[] = {detail::MakeExtra(extras)..., {}};
        detail::ArgumentSource source(*this, {given, sizeof...(Extras)});
        Class* component = detail::Construct<Class>(source, std::index_sequence_for<Extras...>{});
        Attach(object, component);
        return component;
    }

    /// A scope that falls back on this one. It is cheap.
    std::unique_ptr<Container> CreateChild();
    /// Makes `scope` end when `object` is destroyed.
    static Container& TieTo(SceneObject& object, std::unique_ptr<Container> scope);
    Handle<Container> Parent() const { return _parent; }
    /// This scope's bus; signals that it does not declare go to the parent's.
    SignalBus& Signals();

    /// Makes the NonLazy objects, initializes the IInitializable ones and begins to tick the rest
    /// (lifecycle.h). A failure in one is logged and the others go on. Only the first call counts.
    void Start();
    /// Stops the ticks and disposes. The destructor does this, and so does the engine's shutdown.
    void Dispose();

private:
    friend class Binding;
    friend class detail::ArgumentSource;
    friend detail::Resolved detail::ResolveLazily(Handle<Container>, detail::Contract);
    friend detail::Provided detail::Adopt(Container&, detail::AnyObject, void (*)(const void*));

    enum class Lifetime { Single, PerRequest };
    struct Entry {
        detail::Contract contract;
        detail::BindingRecord* record;
    };

    template <class Class, class... Extras>
    std::unique_ptr<Class> CreateWith(const Extras&... extras) {
        detail::ExtraArgument given[] = {detail::MakeExtra(extras)..., {}};
        detail::ArgumentSource source(*this, {given, sizeof...(Extras)});
        try {
            std::unique_ptr<Class> made(
                detail::Construct<Class>(source, std::index_sequence_for<Extras...>{}));
            source.CheckExtrasUsed();
            InjectMethods({made.get(), &typeid(Class)});
            return made;
        } catch (const InjectionError& error) {
            RethrowFor(error, typeid(Class).name());
        }
    }

    [[noreturn]] static void RethrowFor(const InjectionError& error, const char* mangledName);
    Binding Add(detail::Contract contract, detail::Provider provider, Lifetime lifetime);
    Binding AddInstance(detail::Contract contract, detail::Provided provided);
    Binding AddBases(Binding binding, const std::type_info& type);
    bool IsBound(detail::Contract contract, std::string_view id) const;
    detail::Resolved Find(detail::Contract contract, std::string_view id);
    detail::Resolved Require(detail::Contract contract, std::string_view id);
    std::vector<detail::Resolved> FindAll(detail::Contract contract);
    detail::Resolved Obtain(Entry entry, Container& asker);
    void AddEntry(Entry entry);
    detail::AnyObject Provide(detail::BindingRecord& record);
    void InjectMethods(detail::AnyObject object);
    void Attach(SceneObject& object, Component* component);
    template <class Contract>
    void ForEachOwn(const std::function<void(Contract&, Identity)>& action);

    Handle<Container> _parent;
    std::vector<std::unique_ptr<detail::BindingRecord>> _records;
    std::vector<Entry> _entries;
    /// The records of `_entries` by contract, oldest first, for the look-ups of every frame.
    std::unordered_map<detail::Contract, std::vector<detail::BindingRecord*>> _byContract;
    std::vector<std::shared_ptr<const void>> _owned;
    std::unique_ptr<SignalBus> _signals;
    Subscriptions _ticks;
    bool _started = false;
    bool _disposed = false;
};

/// Adds bindings to a scope. A scene's components that are installers fill that scene's scope.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace korvath
