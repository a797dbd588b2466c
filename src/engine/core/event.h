#pragma once

#include "engine/core/handle.h"
#include "engine/core/subscription.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>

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

/// The part of an Event that does not depend on its argument types.
class ListenerList {
public:
    using Call = std::function<void(void* const* arguments)>;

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
