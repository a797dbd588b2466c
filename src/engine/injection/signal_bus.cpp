/*
 * Keeps one listener list per declared signal type; subscribing, unsubscribing and firing all find
 * theirs through the same search, so they meet on the same channel.
 */
#include "engine/injection/signal_bus.h"

#include "engine/core/log.h"

namespace korvath {

struct SignalBus::Channel {
    const std::type_info* signal;
    Subscribers subscribers;
    detail::ListenerList listeners;
};

SignalBus::SignalBus(Handle<SignalBus> parent) : _parent(parent) {}

// Defined here because destroying the channels needs the complete Channel type, which the header
// only declares.
SignalBus::~SignalBus() = default;

void SignalBus::AddChannel(const std::type_info& signal, Subscribers subscribers) {
    const auto isSame = [&signal](const auto& channel) { return channel->signal == &signal; };
    // A repeated declaration changes nothing: declared Optional and then Expected, a signal stays
    // Optional.
    if (std::ranges::none_of(_channels, isSame)) {
        _channels.push_back(std::make_unique<Channel>(&signal, subscribers));
    }
}

SignalBus::Channel& SignalBus::ChannelOf(const std::type_info& signal) {
    for (SignalBus* bus = this; bus; bus = bus->_parent.Get()) {
        for (const std::unique_ptr<Channel>& channel : bus->_channels) {
            if (channel->signal == &signal) {
                return *channel;
            }
        }
    }
    throw std::logic_error("The signal " + ReadableName(signal) + " has not been declared");
}

detail::ListenerList& SignalBus::ListenersOf(const std::type_info& signal) {
    return ChannelOf(signal).listeners;
}

void SignalBus::Dispatch(const std::type_info& signal, const void* record) {
    Channel& channel = ChannelOf(signal);
    if (channel.subscribers == Subscribers::Expected && channel.listeners.IsEmpty()) {
        Log::Warning("Nobody listens to the signal {}", ReadableName(signal));
    }
    // The list takes untyped, mutable pointers; the wrapper made by Erase casts this one back to a
    // const signal, so listeners get it read-only.
    void* const arguments[] = {const_cast<void*>(record)};
    channel.listeners.Dispatch(arguments);
}

} // namespace korvath
