/*
 * Passes each message to the registered listeners under one process-wide lock, or to stderr for
 * warnings and errors when there are none. Listen returns a Subscription whose undo takes the same
 * lock and erases the entry by its id. ReadableName stands apart and shares none of that state.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <mutex>

namespace korvath {
namespace {

/// Outside the Engine, because tools log without one and an Engine logs while it shuts down.
struct LogListeners {
    // Recursive, because a listener may log, listen or unsubscribe on the thread that already
    // holds the lock.
    std::recursive_mutex mutex;
    std::map<int, Log::Listener> byId;
    int lastId = 0;
};

LogListeners& Listeners() {
    static LogListeners listeners;
    return listeners;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogListeners& listeners = Listeners();
    const std::scoped_lock lock(listeners.mutex);
    if (listeners.byId.empty() && level != LogLevel::Info) {
        fmt::print(stderr, "{}: {}\n", level == LogLevel::Error ? "error" : "warning", message);
    }
    // Walks a copy, since a listener may change the map; the lookup by id skips one that an
    // earlier listener has just removed.
    for (const auto& [id, listener] : std::map(listeners.byId)) {
        if (listeners.byId.contains(id)) {
            listener(level, message);
        }
    }
}

void Log::Exception(const std::exception& exception, std::string_view where) {
    Error("{} (in {})", exception.what(), where);
}

Subscription Log::Listen(Listener listener) {
    LogListeners& listeners = Listeners();
    const std::scoped_lock lock(listeners.mutex);
    const int id = ++listeners.lastId;
    listeners.byId.emplace(id, std::move(listener));
    return Subscription([&listeners, id] {
        const std::scoped_lock lock(listeners.mutex);
        listeners.byId.erase(id);
    });
}

std::string ReadableName(const std::type_info& type) {
    // The demangler allocates with malloc, hence free; it gives null on failure, and then the raw
    // name is used.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    for (const std::string_view noise : {"korvath::", "(anonymous namespace)::"}) {
        for (auto at = name.find(noise); at != std::string::npos; at = name.find(noise)) {
            name.erase(at, noise.size());
        }
    }
    return name;
}

} // namespace korvath
