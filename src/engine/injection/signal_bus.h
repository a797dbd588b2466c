#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/event.h"

namespace korvath {

/// What firing a signal that nobody listens to does.
enum class Subscribers { Optional, Expected /* logs a warning */ };

/// Delivers signals, which are plain records, to the listeners of their exact type: at once, in
/// order of subscription, with the guarantees of Event.
///
/// A signal lives on the nearest bus, from this one up through its parents, that declares it. Using
/// one that none declares throws std::logic_error. A listener takes the signal, or no arguments.
class SignalBus final : public Tracked {
public:
    explicit SignalBus(Handle<SignalBus> parent = {});
    ~SignalBus() override;

    template <class Signal>
    void Declare(Subscribers subscribers = Subscribers::Optional) {
        AddChannel(typeid(Signal), subscribers);
    }

    template <class Signal>
    void Fire(const Signal& signal) {
        Dispatch(typeid(Signal), &signal);
    }

    /// Listens until the token is destroyed.
    template <class Signal, class Listener>
    Subscription Subscribe(Listener listener) {
        return ListenersOf(typeid(Signal)).Subscribe(Erase<Signal>(std::move(listener)));
    }

    /// Listens until Unsubscribe, or until `owner`, a Tracked object, is destroyed.
    template <class Signal, class Owner, class Method>
    void Subscribe(Owner* owner, Method method) {
        const Identity identity = owner->TrackedIdentity();
        ListenersOf(typeid(Signal))
            .Add(Erase<Signal>(std::bind_front(method, owner)), identity,
                 detail::ListenerKey::Of(identity.slot, method));
    }

    /// Does nothing when that method is not subscribed.
    template <class Signal, class Owner, class Method>
    void Unsubscribe(Owner* owner, Method method) {
        ListenersOf(typeid(Signal))
            .Remove(detail::ListenerKey::Of(owner->TrackedIdentity().slot, method));
    }

private:
    struct Channel;

    template <class Signal, class Listener>
    static detail::ListenerList::Call Erase(Listener listener) {
        return [listener = std::move(listener)]([[maybe_unused]] void* const* arguments) mutable {
            if constexpr (std::is_invocable_v<Listener&, const Signal&>) {
                listener(*static_cast<const Signal*>(arguments[0]));
            } else {
                listener();
            }
        };
    }

    void AddChannel(const std::type_info& signal, Subscribers subscribers);
    Channel& ChannelOf(const std::type_info& signal);
    detail::ListenerList& ListenersOf(const std::type_info& signal);
    void Dispatch(const std::type_info& signal, const void* record);

    Handle<SignalBus> _parent;
    std::vector<std::unique_ptr<Channel>> _channels;
};

} // namespace korvath
