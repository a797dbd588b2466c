#pragma once

#include <string_view>

namespace korvath {

/// Notes that developers leave in the code. They are deliberately dropped.
class DevLogs {
public:
    static void Log(std::string_view) {}
    static void LogError(std::string_view) {}
};

} // namespace korvath
