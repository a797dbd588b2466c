#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvath {

using FormatArgument = std::variant<std::string, int, float, double>;
using FormatArguments = std::vector<FormatArgument>;

/// Fills in a text written by a designer: "{0}" is the first argument, "{1:D2}" the second with at
/// least two digits, "{0:F1}" has one decimal, and "{{" and "}}" are braces. Anything else in
/// braces, or a number with no argument, stays as it is written.
std::string CompositeFormat(std::string_view format, const FormatArguments& arguments);

} // namespace korvath
