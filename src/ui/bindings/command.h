#pragma once

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/event.h"

namespace korvath {

class CommandBindTarget;

/// The part of a command that does not depend on its arguments.
class BaseCommand : public virtual Tracked {
public:
    /// For the binding engine. Throws TypeError when the method does not take the arguments.
    void AddListener(const CommandBindTarget& target);
    void RemoveListener(const CommandBindTarget& target);

protected:
    using Call = std::function<void(void* const* arguments)>;

    virtual std::vector<const std::type_info*> ArgumentTypes() const = 0;
    void Append(Call call, Identity owner, const detail::ListenerKey& key);
    Subscription AppendUntilReset(Call call);
    void Remove(const detail::ListenerKey& key);
    void Run(void* const* arguments) const;

private:
    struct Listener {
        Call call;
        Identity owner;
        detail::ListenerKey key;
    };
    std::vector<std::shared_ptr<Listener>> _listeners;
};

/// How a view model tells its view to act, and how a view tells a mediator that the player did.
///
/// `Execute` calls the listeners present when it began, in the order they were added, skipping
/// those whose owner is gone. Unlike an Event, it lets a listener's exception reach the caller. A
/// listener takes either the command's arguments or none.
template <class... Args>
class NotifyCommand : public BaseCommand {
public:
    using BaseCommand::AddListener;
    using BaseCommand::RemoveListener;

    void Execute(Args... args) const {
        void* const arguments[] = {&args..., nullptr};
        Run(arguments);
    }

    /// Listens until removed or until `owner`, a Tracked object, is destroyed. A method of the
    /// owner is never held twice: adding it again moves it to the end. A function object always is
    /// added.
    template <class Owner, class Listener>
    void AddListener(Owner* owner, Listener listener) {
        if constexpr (std::is_member_function_pointer_v<Listener>) {
            RemoveListener(owner, listener);
            Append(Erase(std::bind_front(listener, owner)), owner->TrackedIdentity(),
                   detail::ListenerKey::Of(owner->TrackedIdentity().slot, listener));
        } else {
            Append(Erase(std::move(listener)), owner->TrackedIdentity(), {});
        }
    }
    template <class Owner, class Method>
    void RemoveListener(Owner* owner, Method method) {
        Remove(detail::ListenerKey::Of(owner->TrackedIdentity().slot, method));
    }
    /// Listens until the token is destroyed.
    template <class Listener>
    Subscription Subscribe(Listener listener) {
        return AppendUntilReset(Erase(std::move(listener)));
    }

private:
    std::vector<const std::type_info*> ArgumentTypes() const override { return {&typeid(Args)...}; }

    template <class Listener>
    static Call Erase(Listener listener) {
        return [listener = std::move(listener)]([[maybe_unused]] void* const* arguments) mutable {
            if constexpr (std::is_invocable_v<Listener&, Args&...>) {
                [&]<std::size_t... index>(std::index_sequence<index...>) {
                    listener(*static_cast<Args*>(arguments[index])...);
                }(std::index_sequence_for<Args...>{});
            } else {
                listener();
            }
        };
    }
};

using ActionCommand = NotifyCommand<>;

} // namespace korvath
