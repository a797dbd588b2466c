/*
 * Holds an undo function and takes it out of its object before calling it, so that it runs at most
 * once even if it resets the same object.
 */
#include "engine/core/subscription.h"

namespace korvath {

// Emptied explicitly, because a moved-from std::function may still hold its target.
Subscription::Subscription(Subscription&& other) noexcept
    : _undo(std::exchange(other._undo, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    // The old undo runs as `replaced` is destroyed, after the new one is stored. Self-assignment
    // keeps the undo.
    const Subscription replaced(std::exchange(_undo, std::exchange(other._undo, nullptr)));
    return *this;
}

Subscription::~Subscription() {
    Reset();
}

void Subscription::Reset() {
    if (const auto undo = std::exchange(_undo, nullptr)) {
        undo();
    }
}

Subscriptions::Subscriptions() = default;
Subscriptions::Subscriptions(Subscriptions&&) noexcept = default;
Subscriptions& Subscriptions::operator=(Subscriptions&&) noexcept = default;
Subscriptions::~Subscriptions() = default;

void Subscriptions::Add(Subscription subscription) {
    _items.push_back(std::move(subscription));
}

// Undoes in the order of adding; anything added meanwhile stays in the list.
void Subscriptions::Clear() {
    // Moved out first, because undoing one may add another.
    for (Subscription& item : std::exchange(_items, {})) {
        item.Reset();
    }
}

} // namespace korvath
