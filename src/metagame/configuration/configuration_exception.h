#pragma once

#include <stdexcept>

namespace korvath {

/// The configuration has no record for what was asked.
class ConfigurationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace korvath
