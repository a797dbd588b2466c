#pragma once

#include "engine/core/handle.h"
#include "engine/core/subscription.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace korvath {

namespace detail {

/// Identifies a listener that was added as (object, method).
struct ListenerKey {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    template <class Method>
    static ListenerKey Of(const void* object, Method method) {
        ListenerKey key{object};
        static_assert(sizeof method <= sizeof key.method);
        std::memcpy(key.method.data(), &method, sizeof method);
        return key;
    }
    bool operator==(const ListenerKey&) const = default;
};

/// A listener's function, called with its arguments' addresses. Most listeners are a few pointers
/// or one std::function, and those are kept in place rather than in memory of their own, as the
/// listeners of the engine's phases are called several hundred times a frame.
class ListenerCall {
public:
    ListenerCall() = default;

    template <class Function>
        requires(!std::is_same_v<std::decay_t<Function>, ListenerCall> &&
                 std::is_invocable_v<std::decay_t<Function>&, void* const*>)
    ListenerCall(Function&& function) {
        using Stored = std::decay_t<Function>;
        if constexpr (IsKeptInPlace<Stored>()) {
            new (_storage) Stored(std::forward<Function>(function));
            _invoke = [](void* storage, void* const* arguments) {
                (*std::launder(static_cast<Stored*>(storage)))(arguments);
            };
            _relocate = [](void* from, void* to) {
                Stored& stored = *std::launder(static_cast<Stored*>(from));
                if (to != nullptr) {
                    new (to) Stored(std::move(stored));
                }
                stored.~Stored();
            };
        } else {
            *reinterpret_cast<Stored**>(_storage) = new Stored(std::forward<Function>(function));
            _invoke = [](void* storage, void* const* arguments) {
                (**static_cast<Stored**>(storage))(arguments);
            };
            _relocate = [](void* from, void* to) {
                Stored*& stored = *static_cast<Stored**>(from);
                if (to != nullptr) {
                    *static_cast<Stored**>(to) = stored;
                } else {
                    delete stored;
                }
            };
        }
    }

    ListenerCall(ListenerCall&& other) noexcept { TakeFrom(other); }
    ListenerCall& operator=(ListenerCall&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~ListenerCall() { Reset(); }

    explicit operator bool() const { return _invoke != nullptr; }
    void operator()(void* const* arguments) { _invoke(_storage, arguments); }

private:
    static constexpr std::size_t InPlaceSize = 48;

    template <class Stored>
    static constexpr bool IsKeptInPlace() {
        return sizeof(Stored) <= InPlaceSize && alignof(Stored) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Stored>;
    }

    void TakeFrom(ListenerCall& other) noexcept {
        if (other._invoke != nullptr) {
            other._relocate(other._storage, _storage);
            _invoke = std::exchange(other._invoke, nullptr);
            _relocate = std::exchange(other._relocate, nullptr);
        }
    }
    void Reset() noexcept {
        if (_invoke != nullptr) {
            _relocate(_storage, nullptr);
            _invoke = nullptr;
            _relocate = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char _storage[InPlaceSize];
    void (*_invoke)(void* storage, void* const* arguments) = nullptr;
    /// Moves the function to `to` and ends it at `from`; with a null `to`, only ends it.
    void (*_relocate)(void* from, void* to) = nullptr;
};

/// The part of an Event that does not depend on its argument types.
class ListenerList {
public:
    using Call = ListenerCall;

    ListenerList();
    ListenerList(const ListenerList&);
    ListenerList& operator=(const ListenerList&) { return *this; }
    ~ListenerList();

    Subscription Subscribe(Call call);
    void Add(Call call, Identity owner, const ListenerKey& key);
    void Remove(const ListenerKey& key);
    void RemoveOwnedBy(Identity owner);
    void Clear();
    bool IsEmpty() const;
    void Dispatch(void* const* arguments);

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace detail

/// Calls its listeners in the order they were added.
///
/// A dispatch reaches the listeners present when it began, except those removed meanwhile. It may
/// nest, and a listener may destroy the event. An exception ends only the listener it arose in, and
/// is logged. Listening needs only a const reference; a copy of an event has no listeners.
template <class... Args>
class Event {
public:
    /// Listens until the returned token is destroyed.
    template <class Listener>
    Subscription Subscribe(Listener listener) const {
        return _listeners.Subscribe(Erase(std::move(listener)));
    }

    /// Listens until removed or until `owner`, a Tracked object, is destroyed. `listener` is a
    /// method of the owner or a function object. A method added twice is called twice.
    template <class Owner, class Listener>
    void Add(Owner* owner, Listener listener) const {
        const Identity identity = owner->TrackedIdentity();
        if constexpr (std::is_member_function_pointer_v<Listener>) {
            _listeners.Add(Erase([=](Args&... args) { (owner->*listener)(args...); }), identity,
                           detail::ListenerKey::Of(identity.slot, listener));
        } else {
            _listeners.Add(Erase(std::move(listener)), identity, {});
        }
    }

    /// Removes the latest matching Add, if there is one.
    template <class Owner, class Method>
    void Remove(Owner* owner, Method method) const {
        _listeners.Remove(detail::ListenerKey::Of(owner->TrackedIdentity().slot, method));
    }

    /// Removes everything that `owner` added.
    void RemoveAll(const Tracked* owner) const {
        _listeners.RemoveOwnedBy(owner->TrackedIdentity());
    }

    void Invoke(Args... args) {
        void* const arguments[] = {const_cast<void*>(static_cast<const void*>(&args))..., nullptr};
        _listeners.Dispatch(arguments);
    }

    void Clear() { _listeners.Clear(); }
    bool HasListeners() const { return !_listeners.IsEmpty(); }

private:
    template <class Listener>
    static detail::ListenerList::Call Erase(Listener listener) {
        return [listener = std::move(listener)](void* const* arguments) mutable {
            Unpack(listener, arguments, std::index_sequence_for<Args...>{});
        };
    }

    template <class Listener, std::size_t... Index>
    static void Unpack(Listener& listener, [[maybe_unused]] void* const* arguments,
                       std::index_sequence<Index...>) {
        listener(*static_cast<std::remove_reference_t<Args>*>(arguments[Index])...);
    }

    mutable detail::ListenerList _listeners;
};

} // namespace korvath
