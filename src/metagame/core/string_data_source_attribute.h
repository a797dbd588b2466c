#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

class TypeInfo;
class Value;

/// The texts that an editor offers as choices for a configuration field.
class StringDataSourceAttribute {
public:
    explicit StringDataSourceAttribute(std::vector<std::string> data) : _data(std::move(data)) {}
    /// Asks a described method of `type`, on a fresh object. A missing method is logged.
    StringDataSourceAttribute(const TypeInfo& type, std::string_view methodName,
                              std::span<const Value> arguments);

    /// Nothing when the method is missing or does not give a list of texts.
    const std::optional<std::vector<std::string>>& Data() const { return _data; }

private:
    std::optional<std::vector<std::string>> _data;
};

} // namespace korvath
