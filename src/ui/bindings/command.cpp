/*
 * Keeps type-erased listeners, each with an owner that decides at call time whether it still runs.
 * Entries with a dead owner are skipped by `Run` and swept out by the next `Append`.
 */
#include "ui/bindings/command.h"

#include "ui/bindings/bind_targets.h"

namespace korvath {

// The target itself is the owner, so the listener falls silent once the target is destroyed, even
// without `RemoveListener`.
void BaseCommand::AddListener(const CommandBindTarget& target) {
    Append(target.Delegate(ArgumentTypes()), target.TrackedIdentity(), {&target});
}

void BaseCommand::RemoveListener(const CommandBindTarget& target) {
    Remove({&target});
}

void BaseCommand::Append(Call call, Identity owner, const detail::ListenerKey& key) {
    std::erase_if(_listeners, [](const auto& listener) { return !listener->owner.IsAlive(); });
    _listeners.push_back(std::make_shared<Listener>(std::move(call), owner, key));
}

Subscription BaseCommand::AppendUntilReset(Call call) {
    Append(std::move(call), TrackedIdentity(), {});
    return Subscription([weak = std::weak_ptr(_listeners.back())] {
        if (const auto listener = weak.lock()) {
            // Clearing the owner, not erasing the entry, also silences the listener in a `Run`
            // already under way, which shares the same object.
            listener->owner = {};
        }
    });
}

void BaseCommand::Remove(const detail::ListenerKey& key) {
    std::erase_if(_listeners, [&key](const auto& listener) { return listener->key == key; });
}

void BaseCommand::Run(void* const* arguments) const {
    // The copy lets listeners add or remove others during the loop. One removed by key meanwhile
    // is still called if its owner lives.
    const std::vector<std::shared_ptr<Listener>> present = _listeners;
    for (const auto& listener : present) {
        if (listener->owner.IsAlive()) {
            listener->call(arguments);
        }
    }
}

} // namespace korvath
