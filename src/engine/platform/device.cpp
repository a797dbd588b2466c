#include "engine/platform/device.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include <SDL.h>
#include <fmt/format.h>
#include <sys/utsname.h>

namespace korvath {
namespace {

/// Something like "en_GB.UTF-8", or empty.
std::string_view UserLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

int ProcessorMegahertz() {
    int kilohertz = 0;
    if (std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz) {
        return kilohertz / 1000;
    }
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.starts_with("cpu MHz")) {
            return std::atoi(line.c_str() + line.find(':') + 1);
        }
    }
    return 0;
}

void TakeIfKnown(int& figure, int measured) {
    if (measured > 0) {
        figure = measured;
    }
}

} // namespace

Device::Device() {
    TakeIfKnown(processorCount, SDL_GetCPUCount());
    TakeIfKnown(processorMegahertz, ProcessorMegahertz());
    TakeIfKnown(systemMemoryMegabytes, SDL_GetSystemRAM());
    if (utsname system{}; uname(&system) == 0) {
        operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    }
    if (const std::string_view locale = UserLocale(); locale.size() >= 5 && locale[2] == '_') {
        languageCode = locale.substr(0, 2);
        countryCode = locale.substr(3, 2);
    }
}

} // namespace korvath
