#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace korvath {

class Json;

/// The first kind stands for "no value".
using EventValue =
    std::variant<std::monostate, int, std::int64_t, float, double, bool, std::string>;

/// "True" or "False" for a flag, and nothing for no value.
std::string EventValueText(const EventValue& value);

/// The parameters of an analytics event, in the order they were added. The first of a key wins.
class EventData {
public:
    using Entry = std::pair<std::string, EventValue>;

    EventData() = default;
    EventData(std::initializer_list<Entry> entries);

    EventData& Add(std::string key, EventValue value);
    EventData& Add(const EventData& other);

    const std::vector<Entry>& Entries() const { return _entries; }
    Json ToJson() const;

private:
    std::vector<Entry> _entries;
};

} // namespace korvath
