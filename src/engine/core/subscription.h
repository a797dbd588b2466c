#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace korvath {

/// Undoes something, once, when it is reset, replaced or destroyed.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> undo) : _undo(std::move(undo)) {}
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

    void Reset();
    /// Gives up the undoing: the listener stays for as long as its source lives.
    void Detach() { _undo = nullptr; }
    explicit operator bool() const { return static_cast<bool>(_undo); }

private:
    std::function<void()> _undo;
};

/// Subscriptions that end together. Declare it after the members that its listeners use.
class Subscriptions {
public:
    Subscriptions();
    Subscriptions(Subscriptions&&) noexcept;
    Subscriptions& operator=(Subscriptions&&) noexcept;
    ~Subscriptions();

    void Add(Subscription subscription);
    void operator+=(Subscription subscription) { Add(std::move(subscription)); }
    void Clear();
    bool IsEmpty() const { return _items.empty(); }

private:
    std::vector<Subscription> _items;
};

} // namespace korvath
