#pragma once

#include "engine/core/subscription.h"

#include <exception>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace korvath {

enum class LogLevel { Info, Warning, Error };

/// The engine's log. Any thread may write. With no listener, warnings and errors go to stderr.
class Log {
public:
    using Listener = std::function<void(LogLevel level, std::string_view message)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class First, class... Rest>
    static void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Info(fmt::vformat(format, fmt::make_format_args(first, rest...)));
    }
    template <class First, class... Rest>
    static void Warning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Warning(fmt::vformat(format, fmt::make_format_args(first, rest...)));
    }
    template <class First, class... Rest>
    static void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Error(fmt::vformat(format, fmt::make_format_args(first, rest...)));
    }

    /// Logs an error that says what was thrown and `where`.
    static void Exception(const std::exception& exception, std::string_view where);

    /// The listener is called on the writing thread, one message at a time.
    static Subscription Listen(Listener listener);
};

/// Runs `action`. An exception ends only the action, and is logged as having arisen in `where`.
template <class Action>
void Guarded(std::string_view where, Action&& action) {
    try {
        action();
    } catch (const std::exception& exception) {
        Log::Exception(exception, where);
    }
}

/// A class's name as written in the source, without namespace korvath. For messages.
std::string ReadableName(const std::type_info& type);

} // namespace korvath
