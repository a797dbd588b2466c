/*
 * Stores an event's listeners and calls them in order, while allowing them to change the list or
 * destroy the event during the call. Removal only marks a listener; Sweep frees the marked ones
 * and those whose owner died, but not while a dispatch is running. The state is shared, so a
 * dispatch can outlast the list, and subscription tokens refer to it weakly.
 */
#include "engine/core/event.h"

#include "engine/core/log.h"

#include <algorithm>
#include <ranges>
#include <vector>

namespace korvath::detail {

struct ListenerList::State {
    struct Listener {
        Call call;
        Identity owner;
        ListenerKey key;
        std::uint64_t id = 0;
        bool removed = false;

        // A null slot means that the listener has no owner and lasts until it is removed.
        bool IsGone() const { return removed || (owner.slot != nullptr && !owner.IsAlive()); }
    };

    // Held by pointer so that a running listener stays where it is when an Append makes the vector
    // grow.
    std::vector<std::unique_ptr<Listener>> listeners;
    std::uint64_t lastId = 0;
    int dispatchDepth = 0;

    std::uint64_t Append(Call call, Identity owner, const ListenerKey& key) {
        // Keeps an event that is rarely raised from collecting the listeners of dead owners.
        if (listeners.size() == listeners.capacity()) {
            Sweep();
        }
        listeners.push_back(std::make_unique<Listener>(std::move(call), owner, key, ++lastId));
        return lastId;
    }

    template <class Predicate>
    void RemoveIf(Predicate matches) {
        for (const auto& listener : listeners) {
            listener->removed = listener->removed || matches(*listener);
        }
        Sweep();
    }

    void Sweep() {
        // Erasing now would shift the indices that a running Dispatch counts by.
        if (dispatchDepth > 0) {
            return;
        }
        // Freed only once the list is whole again: a listener's captures may unsubscribe others.
        std::vector<std::unique_ptr<Listener>> gone;
        for (auto& listener : listeners) {
            if (listener->IsGone()) {
                gone.push_back(std::move(listener));
            }
        }
        std::erase(listeners, nullptr);
    }
};

ListenerList::ListenerList() = default;

ListenerList::ListenerList(const ListenerList&) : ListenerList() {}

ListenerList::~ListenerList() {
    Clear();
}

Subscription ListenerList::Subscribe(Call call) {
    if (!_state) {
        _state = std::make_shared<State>();
    }
    const std::uint64_t id = _state->Append(std::move(call), {}, {});
    // The weak reference lets a token outlive the event; dropping it then does nothing.
    return Subscription([weakState = std::weak_ptr(_state), id] {
        if (const auto state = weakState.lock()) {
            state->RemoveIf([id](const State::Listener& listener) { return listener.id == id; });
        }
    });
}

void ListenerList::Add(Call call, Identity owner, const ListenerKey& key) {
    if (!_state) {
        _state = std::make_shared<State>();
    }
    _state->Append(std::move(call), owner, key);
}

void ListenerList::Remove(const ListenerKey& key) {
    if (const auto state = _state) {
        // Searches from the newest and skips listeners already gone, so two removals during one
        // dispatch take away two separate Adds of the same method.
        for (auto listener = state->listeners.rbegin(); listener != state->listeners.rend();
             ++listener) {
            if (!(*listener)->IsGone() && (*listener)->key == key) {
                (*listener)->removed = true;
                break;
            }
        }
        state->Sweep();
    }
}

void ListenerList::RemoveOwnedBy(Identity owner) {
    if (const auto state = _state) {
        state->RemoveIf([owner](const State::Listener& entry) { return entry.owner == owner; });
    }
}

void ListenerList::Clear() {
    if (const auto state = _state) {
        state->RemoveIf([](const State::Listener&) { return true; });
    }
}

bool ListenerList::IsEmpty() const {
    // Listeners that are gone but not yet swept do not count.
    return !_state || std::ranges::all_of(_state->listeners,
                                          [](const auto& entry) { return entry->IsGone(); });
}

void ListenerList::Dispatch(void* const* arguments) {
    if (!_state || _state->listeners.empty()) {
        return;
    }
    // This copy keeps the state alive if a listener destroys the event. The count is fixed here,
    // so listeners added during the dispatch wait for the next one.
    const auto state = _state;
    const std::size_t count = state->listeners.size();
    bool sawGone = false;
    ++state->dispatchDepth;
    for (std::size_t index = 0; index < count; ++index) {
        State::Listener& listener = *state->listeners[index];
        if (!listener.IsGone()) {
            Guarded("an event listener", [&] { listener.call(arguments); });
        }
        // Checked after the call, so that a listener that removed itself is noticed too.
        sawGone = sawGone || listener.IsGone();
    }
    --state->dispatchDepth;
    if (sawGone) {
        state->Sweep();
    }
}

} // namespace korvath::detail
