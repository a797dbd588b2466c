#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace korvath {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceTable = std::map<std::string, PreferenceValue, std::less<>>;

/// The bytes of a preferences file: a first line with the format's name and a checksum of the rest,
/// then one entry to a line, as `<i|f|s> <length>:<key> <length>:<value>`.
std::string EncodePreferences(const PreferenceTable& table);
/// Nothing when the bytes are not a whole, unchanged preferences file.
std::optional<PreferenceTable> DecodePreferences(std::string_view bytes);

} // namespace korvath
