/*
 * Keeps event parameters as an ordered list of keys and typed values, and turns the values into
 * text or JSON by visiting the variant.
 */
#include "services/sdk/event_data.h"

#include "engine/reflection/json.h"

#include <algorithm>
#include <fmt/format.h>

namespace korvath {
namespace {

struct AsText {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    // A bool matches the overload above exactly, and that one wins over this template; an int
    // would need a conversion there, so it comes here and 7 gives "7".
    std::string operator()(const auto& value) const { return fmt::to_string(value); }
};

struct AsJson {
    Json operator()(std::monostate) const { return {}; }
    Json operator()(const auto& value) const { return value; }
};

} // namespace

std::string EventValueText(const EventValue& value) {
    return std::visit(AsText(), value);
}

EventData::EventData(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) {
        Add(key, value);
    }
}

EventData& EventData::Add(std::string key, EventValue value) {
    // A later value for a known key is dropped, so merging another EventData only fills in what is
    // missing.
    if (std::ranges::find(_entries, key, &Entry::first) == _entries.end()) {
        _entries.emplace_back(std::move(key), std::move(value));
    }
    return *this;
}

EventData& EventData::Add(const EventData& other) {
    for (const auto& [key, value] : other._entries) {
        Add(key, value);
    }
    return *this;
}

Json EventData::ToJson() const {
    Json json = Json::Object();
    for (const auto& [key, value] : _entries) {
        json.Set(key, std::visit(AsJson(), value));
    }
    return json;
}

} // namespace korvath
