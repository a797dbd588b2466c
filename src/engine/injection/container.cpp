/*
 * Resolves contracts to objects through a chain of scopes, makes the objects on demand and ends
 * them in reverse order. A request goes from Find to Obtain, which reuses a stored object or calls
 * Provide; what the provider asks for in turn comes back through ArgumentSource, so making one
 * object first makes what it needs. Bindings live in _records and are listed both in binding order
 * and by contract. Start makes the eager objects, hooks up ticking and initializes; Dispose undoes
 * the hooks and disposes, and the destructor then releases what the scope owns.
 */
#include "engine/injection/container.h"

#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/injection/signal_bus.h"
#include "engine/reflection/class_hierarchy.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/component.h"

namespace korvath {

using detail::AnyObject;
using detail::Contract;
using detail::ContractOf;
using detail::Resolved;

// One binding, shared by all the contracts it is bound as, so that they lead to the same object
// unless it is made per request.
struct detail::BindingRecord {
    Contract firstContract = nullptr;
    Provider provider;
    std::string id;
    /// Set once a single object has been made, or when it was given.
    AnyObject object;
    Identity identity;
    /// The object seen as the contract it was last asked for, which most requests ask again.
    Contract castContract = nullptr;
    void* castAddress = nullptr;
    bool perRequest = false;
    bool nonLazy = false;
    // True while the provider runs; another request for the binding in that time is a cycle.
    bool beingMade = false;
};

namespace {

/// Keeps a scope for as long as its object exists.
class ScopeOwner final : public Component {
public:
    explicit ScopeOwner(std::unique_ptr<Container> scope) : _scope(std::move(scope)) {}

private:
    // Disposes the scope's objects at once; the scope itself is freed later, with this component.
    void OnDestroy() override { _scope->Dispose(); }

    std::unique_ptr<Container> _scope;
};

void* Cast(AnyObject object, Contract contract) {
    return object.address ? class_hierarchy::Upcast(object.address, *object.type, contract)
                          : nullptr;
}

Identity IdentityOf(AnyObject object) {
    const auto* tracked = static_cast<const Tracked*>(Cast(object, typeid(Tracked).name()));
    return tracked ? tracked->TrackedIdentity() : Identity();
}

// An object that is not Tracked has no slot and so never counts as gone.
bool IsGone(Identity identity) {
    return identity.slot && !identity.IsAlive();
}

std::string NameOf(Contract contract) {
    return class_hierarchy::ReadableName(contract);
}

} // namespace

Contract detail::InternContract(const char* mangledName) {
    static std::unordered_set<std::string_view> names;
    // Equal names give back the pointer stored first, so contracts compare by address even if one
    // type's name exists at two addresses. The characters are not copied, so they must last as
    // long as the program.
    return names.insert(mangledName).first->data();
}

detail::Provided detail::Adopt(Container& container, AnyObject object,
                               void (*destroy)(const void*)) {
    // Owned before its methods are injected, so that a throw there still destroys the object.
    Provided provided{object, {object.address, destroy}};
    container.InjectMethods(object);
    return provided;
}

Resolved detail::ResolveLazily(Handle<Container> container, Contract contract) {
    return container->Require(contract, {});
}

Resolved detail::ArgumentSource::TakeExtra(Contract contract) {
    for (ExtraArgument& extra : _extras) {
        for (const AnyObject candidate : {extra.value, extra.target}) {
            // Each extra is tried as itself and then as what it leads to, and is spent on the
            // first fit; a used one is skipped.
            if (void* address = extra.used ? nullptr : Cast(candidate, contract)) {
                extra.used = true;
                return {address, IdentityOf(candidate)};
            }
        }
    }
    return {};
}

Resolved detail::ArgumentSource::Optional(Contract contract) {
    const Resolved extra = TakeExtra(contract);
    return extra.address ? extra : _container.Find(contract, {});
}

Resolved detail::ArgumentSource::Required(Contract contract) {
    const Resolved extra = TakeExtra(contract);
    return extra.address ? extra : _container.Require(contract, {});
}

Resolved detail::ArgumentSource::RequiredTracked(Contract contract) {
    const Resolved found = Required(contract);
    if (!found.identity.slot) {
        throw InjectionError(NameOf(contract) + " is not Tracked, so it cannot be taken by handle");
    }
    return found;
}

std::vector<Resolved> detail::ArgumentSource::All(Contract contract) {
    return _container.FindAll(contract);
}

Handle<Container> detail::ArgumentSource::ContainerHandle() const {
    return _container;
}

void detail::ArgumentSource::CheckExtrasUsed() const {
    for (const ExtraArgument& extra : _extras) {
        if (!extra.used) {
            throw InjectionError("No parameter takes the extra " +
                                 NameOf(extra.value.type->name()));
        }
    }
}

Binding& Binding::Transient() {
    _record.perRequest = true;
    return *this;
}

Binding& Binding::WithId(std::string id) {
    _record.id = std::move(id);
    return *this;
}

Binding& Binding::NonLazy() {
    _record.nonLazy = true;
    return *this;
}

void Binding::AddContract(Contract contract) {
    auto& entries = _container._entries;
    // A binding's entries stand together at the end as long as no other binding has been added
    // since, so the walk stops at the first foreign record. Skipping a repeated contract keeps
    // FindAll from listing the object twice.
    for (auto entry = entries.rbegin(); entry != entries.rend() && entry->record == &_record;
         ++entry) {
        if (entry->contract == contract) {
            return;
        }
    }
    _container.AddEntry({contract, &_record});
}

Container::Container(Handle<Container> parent) : _parent(parent) {}

Container::~Container() {
    // Disposing comes first, while the owned objects still exist and can use each other.
    Dispose();
    while (!_owned.empty()) {
        // Taken out first, because a destructor may use the container.
        const std::shared_ptr<const void> newest = std::move(_owned.back());
        _owned.pop_back();
    }
}

Container& Container::Root() {
    return Engine::Get<Container>();
}

Binding Container::Add(Contract contract, detail::Provider provider, Lifetime lifetime) {
    // Records are held by pointer, because _entries, _byContract and Binding refer to them and
    // must survive growth of the list.
    detail::BindingRecord& record =
        *_records.emplace_back(std::make_unique<detail::BindingRecord>());
    record.firstContract = contract;
    record.provider = std::move(provider);
    record.perRequest = lifetime == Lifetime::PerRequest;
    AddEntry({contract, &record});
    return {*this, record};
}

void Container::AddEntry(Entry entry) {
    _entries.push_back(entry);
    _byContract[entry.contract].push_back(entry.record);
}

Binding Container::AddInstance(Contract contract, detail::Provided provided) {
    if (!provided.object.address) {
        throw InjectionError("The instance bound as " + NameOf(contract) + " is null");
    }
    const Binding binding = Add(contract, {}, Lifetime::Single);
    // With the object already set, Obtain does not reach the empty provider.
    binding._record.object = provided.object;
    binding._record.identity = IdentityOf(provided.object);
    if (provided.owner) {
        _owned.push_back(std::move(provided.owner));
    }
    return binding;
}

Binding Container::AddBases(Binding binding, const std::type_info& type) {
    for (const TypeInfo* base : TypeInfo::Of(type).Bases()) {
        binding.AddContract(detail::InternContract(base->Id().name()));
    }
    return binding;
}

// Makes nothing. It knows only real bindings, so it can be false for Container and SignalBus,
// which Find answers by itself.
bool Container::IsBound(Contract contract, std::string_view id) const {
    const auto matches = [&](const Entry& entry) {
        return entry.contract == contract && entry.record->id == id;
    };
    return std::ranges::any_of(_entries, matches) || (_parent && _parent->IsBound(contract, id));
}

Resolved Container::Find(Contract contract, std::string_view id) {
    if (contract == ContractOf<Container>()) {
        return {this, TrackedIdentity()};
    }
    if (contract == ContractOf<SignalBus>()) {
        return {&Signals(), Signals().TrackedIdentity()};
    }
    // The nearest scope with a match wins, so a child's binding hides its parent's. Ids must be
    // equal: a request without an id passes over bindings that have one.
    for (Container* scope = this; scope; scope = scope->_parent.Get()) {
        const auto bound = scope->_byContract.find(contract);
        if (bound == scope->_byContract.end()) {
            continue;
        }
        // The newest binding wins.
        for (auto record = bound->second.rbegin(); record != bound->second.rend(); ++record) {
            if ((*record)->id == id) {
                return scope->Obtain({contract, *record}, *this);
            }
        }
    }
    return {};
}

Resolved Container::Require(Contract contract, std::string_view id) {
    const Resolved found = Find(contract, id);
    if (!found.address) {
        throw InjectionError(fmt::format("Nothing is bound as {}{}", NameOf(contract),
                                         id.empty() ? "" : fmt::format(" with id \"{}\"", id)));
    }
    return found;
}

std::vector<Resolved> Container::FindAll(Contract contract) {
    std::vector<Resolved> all;
    for (Container* scope = this; scope; scope = scope->_parent.Get()) {
        // By index, because making an object may add bindings.
        for (std::size_t index = 0; index < scope->_entries.size(); ++index) {
            // Copied, as Obtain may make _entries grow and move.
            const Entry entry = scope->_entries[index];
            if (entry.contract == contract && entry.record->id.empty() &&
                !IsGone(entry.record->identity)) {
                all.push_back(scope->Obtain(entry, *this));
            }
        }
    }
    return all;
}

Resolved Container::Obtain(Entry entry, Container& asker) {
    detail::BindingRecord& record = *entry.record;
    AnyObject object = record.object;
    Identity identity = record.identity;
    if (!object.address) {
        // A single object is made by the scope that bound it and takes its dependencies from
        // there, not from the asking child; a per-request one is made by the asker, with the
        // asker's bindings. For example, a child asking for a single Foo bound in the root leaves
        // Foo with the root, for other scopes to share.
        object = (record.perRequest ? asker : *this).Provide(record);
        identity = IdentityOf(object);
        if (!record.perRequest) {
            record.object = object;
            record.identity = identity;
        }
    }
    // The record keeps the old address, so a destroyed object is reported here and not made again.
    if (IsGone(identity)) {
        throw InjectionError("The object bound as " + NameOf(entry.contract) +
                             " has been destroyed");
    }
    if (!record.perRequest && record.castContract == entry.contract) {
        return {record.castAddress, identity};
    }
    void* address = Cast(object, entry.contract);
    if (!address) {
        throw InjectionError("The object bound as " + NameOf(entry.contract) + " is not one");
    }
    if (!record.perRequest) {
        record.castContract = entry.contract;
        record.castAddress = address;
    }
    return {address, identity};
}

AnyObject Container::Provide(detail::BindingRecord& record) {
    // If Foo needs Bar and Bar needs Foo, the second request for Foo finds the flag set. As the
    // error unwinds, each Provide adds its link: "leads back to Foo, needed by Bar, needed by
    // Foo".
    if (record.beingMade) {
        throw InjectionError("A cycle (break it with Lazy) leads back to " +
                             NameOf(record.firstContract));
    }
    record.beingMade = true;
    const Subscription finish([&record] { record.beingMade = false; });
    try {
        detail::Provided provided = record.provider(*this);
        if (provided.owner) {
            // Pushed only once the provider has returned, so anything this scope made on the way
            // stands earlier in _owned and is destroyed later than the object that uses it.
            _owned.push_back(std::move(provided.owner));
        }
        return provided.object;
    } catch (const InjectionError& error) {
        RethrowFor(error, record.firstContract);
    }
}

void Container::RethrowFor(const InjectionError& error, const char* mangledName) {
    throw InjectionError(fmt::format("{}, needed by {}", error.what(), NameOf(mangledName)));
}

void Container::InjectMethods(AnyObject object) {
    TypeInfo::Of(*object.type).Inject(object.address, *this);
}

void Container::InjectHierarchy(SceneObject& object) {
    // Listed first: what an injected method adds has been injected by whoever made it.
    for (const Handle<Component> component :
         object.GetAllInChildren<Component>(Inactive::Include)) {
        const AnyObject whole = AnyObject::Of(component.Get());
        try {
            InjectMethods(whole);
        } catch (const InjectionError& error) {
            RethrowFor(error, whole.type->name());
        }
    }
}

void Container::Attach(SceneObject& object, Component* component) {
    // Deletes the component if Inject throws before it has been added. On an inactive object it is
    // added first, so injected methods already find it in place.
    std::unique_ptr<Component> owned(component);
    if (object.IsActiveInHierarchy()) {
        Inject(*owned);
        object.AddComponent(std::move(owned));
    } else {
        Inject(object.AddComponent(std::move(owned)));
    }
}

std::unique_ptr<Container> Container::CreateChild() {
    return std::make_unique<Container>(this);
}

Container& Container::TieTo(SceneObject& object, std::unique_ptr<Container> scope) {
    Container& tied = *scope;
    object.Add<ScopeOwner>(std::move(scope));
    return tied;
}

SignalBus& Container::Signals() {
    if (!_signals) {
        // Asking for a child's bus also creates any that are still lacking in the scopes above it.
        _signals = std::make_unique<SignalBus>(_parent ? &_parent->Signals() : nullptr);
    }
    return *_signals;
}

template <class Lifecycle>
void Container::ForEachOwn(const std::function<void(Lifecycle&, Identity)>& action) {
    for (std::size_t index = 0; index < _entries.size(); ++index) {
        const Entry entry = _entries[index];
        if (entry.contract == ContractOf<Lifecycle>()) {
            Guarded(NameOf(entry.record->firstContract), [&] {
                // Makes the object if need be, so binding one of these contracts is enough to have
                // it made at Start, even without NonLazy.
                const Resolved found = Obtain(entry, *this);
                action(*static_cast<Lifecycle*>(found.address), found.identity);
            });
        }
    }
}

void Container::Start() {
    if (std::exchange(_started, true)) {
        return;
    }
    Engine& engine = Engine::Current();
    _ticks += engine.OnQuit().Subscribe([this] { Dispose(); });
    for (std::size_t index = 0; index < _records.size(); ++index) {
        if (detail::BindingRecord& record = *_records[index]; record.nonLazy) {
            Guarded(NameOf(record.firstContract),
                    [&] { Obtain({record.firstContract, &record}, *this); });
        }
    }
    const auto eachFrame = [&]<class Target>(FramePhase phase, void (Target::*tick)()) {
        ForEachOwn<Target>([&](Target& target, Identity identity) {
            _ticks += engine.OnPhase(phase, [&target, identity, tick] {
                // A Tracked target may be destroyed before the scope; its tick then does nothing.
                if (!IsGone(identity)) {
                    (target.*tick)();
                }
            });
        });
    };
    eachFrame(FramePhase::Tick, &ITickable::Tick);
    eachFrame(FramePhase::LateTick, &ILateTickable::LateTick);
    ForEachOwn<IInitializable>([](IInitializable& object, Identity) { object.Initialize(); });
}

void Container::Dispose() {
    // Set first, since quitting, ScopeOwner and the destructor can each call this.
    if (std::exchange(_disposed, true)) {
        return;
    }
    _ticks.Clear();
    // Newest first, so objects bound in the order A, B, C are disposed as C, B, A.
    for (std::size_t index = _entries.size(); index-- > 0;) {
        const Entry entry = _entries[index];
        if (entry.contract != ContractOf<IDisposable>() || IsGone(entry.record->identity)) {
            continue;
        }
        // Reads the stored object instead of calling Obtain, so nothing is made just to be
        // disposed; per-request objects are not stored and are passed over.
        if (void* made = Cast(entry.record->object, entry.contract)) {
            Guarded(NameOf(entry.record->firstContract),
                    [made] { static_cast<IDisposable*>(made)->Dispose(); });
        }
    }
}

} // namespace korvath
