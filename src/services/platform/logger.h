#pragma once

#include "engine/core/log.h"

namespace korvath {

class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

/// The log for chatter that a release build drops. Faults belong in the engine's Log.
class ILogger : public ILogHandler {
public:
    virtual bool IsLogTypeAllowed(LogLevel level) const = 0;

    void Log(std::string_view message) { Write(LogLevel::Info, message); }
    void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
    void LogError(std::string_view message) { Write(LogLevel::Error, message); }
    void LogException(const std::exception& exception) { LogError(exception.what()); }
};

/// Passes everything to the engine's log.
class ConsoleLogger final : public ILogger {
public:
    bool IsLogTypeAllowed(LogLevel) const override { return true; }
    void Write(LogLevel level, std::string_view message) override {
        korvath::Log::Write(level, message);
    }
};

/// Drops everything, whatever its settings say.
class MockLogger final : public ILogger {
public:
    bool IsLogTypeAllowed(LogLevel) const override { return false; }
    void Write(LogLevel, std::string_view) override {}

    ILogHandler* logHandler = nullptr;
    bool logEnabled = false;
    LogLevel filterLogType = LogLevel::Info;
};

} // namespace korvath
