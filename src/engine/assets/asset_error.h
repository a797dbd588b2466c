#pragma once

#include <stdexcept>

namespace korvath {

/// An asset is missing or cannot be understood. The message names it.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace korvath
