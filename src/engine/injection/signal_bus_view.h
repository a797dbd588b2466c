#pragma once

#include "engine/injection/signal_bus.h"

namespace korvath {

/// Subscribing by method to a signal bus that an object keeps behind its interface.
class SignalBusView {
public:
    virtual ~SignalBusView() = default;

    /// Listens until Unsubscribe, or until `owner` is destroyed.
    template <class Signal, class Owner, class Method>
    void Subscribe(Owner* owner, Method method) {
        Bus().Subscribe<Signal>(owner, method);
    }

    /// Does nothing when that method is not subscribed.
    template <class Signal, class Owner, class Method>
    void Unsubscribe(Owner* owner, Method method) {
        Bus().Unsubscribe<Signal>(owner, method);
    }

protected:
    virtual SignalBus& Bus() = 0;
};

} // namespace korvath
