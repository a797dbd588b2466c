#pragma once

#include <string>

namespace korvath {

/// A value with a variant for each platform. This build plays by the phone's.
template <class T>
struct PlatformType {
    T android{};
    T ios{};
    T desktop{};

    const T& Value() const { return android; }
};

struct PlatformFloat : PlatformType<float> {};
struct PlatformString : PlatformType<std::string> {};

} // namespace korvath
