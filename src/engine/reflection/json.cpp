/*
 * Keeps a JSON value as a variant of null, boolean, integer, double, string, array or object, with
 * an object's members in a vector that preserves their order. The typed getters check the kind and
 * throw JsonError through Expected, while a search by name in something that is not an object just
 * finds nothing. Set and Add turn a null into the container they need.
 */
#include "engine/reflection/json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace korvath {

namespace {

// Goes through the shortest digits that identify the float, so 0.1f becomes the double 0.1 and not
// 0.10000000149011612, which a plain cast would give and a file would show.
double WidenByDigits(float value) {
    std::array<char, 32> digits{};
    const char* end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    double widened = value;
    std::from_chars(digits.data(), end, widened);
    return widened;
}

} // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : _value(value) {}
Json::Json(std::int64_t value) : _value(value) {}
Json::Json(float value) : _value(WidenByDigits(value)) {}
Json::Json(double value) : _value(value) {}
// Without this overload a literal would choose the bool constructor, because pointer to bool is a
// built-in conversion and wins over one to string_view. The text must not be null.
Json::Json(const char* text) : _value(std::string(text)) {}
Json::Json(std::string_view text) : _value(std::string(text)) {}
Json::Json(std::string text) : _value(std::move(text)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

// Taking `other` by value finishes the copy before the old value goes, so a value can be assigned
// from a part of itself, as in `json = json[0]`.
Json& Json::operator=(Json other) noexcept {
    _value = std::move(other._value);
    return *this;
}

Json Json::Array(std::vector<Json> items) {
    Json array;
    array._value = std::move(items);
    return array;
}

Json Json::Object(std::vector<Member> members) {
    Json object;
    object._value = std::move(members);
    return object;
}

Json::Kind Json::GetKind() const {
    // The order of Kind must match that of the variant's alternatives, and so must the names in
    // KindName.
    return static_cast<Kind>(_value.index());
}

std::string_view Json::KindName() const {
    constexpr std::array<std::string_view, 7> names = {
        "null", "a boolean", "a number", "a number", "a string", "an array", "an object"};
    return names[_value.index()];
}

// Must throw, since the getters go on to std::get without another check. Arrays and objects are
// named by kind only, which keeps a large one out of the message.
void Json::Expected(std::string_view what) const {
    const bool showValue = !IsArray() && !IsObject();
    throw JsonError(
        fmt::format("expected {}, found {}", what, showValue ? Dump() : std::string(KindName())));
}

bool Json::AsBool() const {
    if (!IsBool()) {
        Expected("true or false");
    }
    return std::get<bool>(_value);
}

int Json::AsInt() const {
    const std::int64_t value = AsInt64();
    if (!std::in_range<int>(value)) {
        Expected("a 32-bit whole number");
    }
    return static_cast<int>(value);
}

std::int64_t Json::AsInt64() const {
    if (IsInt()) {
        return std::get<std::int64_t>(_value);
    }
    const double* value = std::get_if<double>(&_value);
    // Accepts 3.0 but not 3.5. NaN fails the comparison with itself, and the bound refuses
    // infinity and values whose cast to 64 bits would be undefined.
    if (!value || std::trunc(*value) != *value || std::abs(*value) >= 0x1p63) {
        Expected("a whole number");
    }
    return static_cast<std::int64_t>(*value);
}

float Json::AsFloat() const {
    constexpr double largest = std::numeric_limits<float>::max();
    // A double beyond the range of float has no defined cast, so 1e300 becomes the largest float
    // instead.
    return static_cast<float>(std::clamp(AsDouble(), -largest, largest));
}

double Json::AsDouble() const {
    if (!IsNumber()) {
        Expected("a number");
    }
    return IsInt() ? static_cast<double>(std::get<std::int64_t>(_value)) : std::get<double>(_value);
}

const std::string& Json::AsString() const {
    if (!IsString()) {
        Expected("a string");
    }
    return std::get<std::string>(_value);
}

const std::vector<Json>& Json::Items() const {
    if (!IsArray()) {
        Expected("an array");
    }
    return std::get<std::vector<Json>>(_value);
}

std::vector<Json>& Json::Items() {
    // Shares the const version's check; the cast is valid because this object is not const.
    return const_cast<std::vector<Json>&>(std::as_const(*this).Items());
}

const std::vector<Json::Member>& Json::Members() const {
    if (!IsObject()) {
        Expected("an object");
    }
    return std::get<std::vector<Member>>(_value);
}

std::vector<Json::Member>& Json::Members() {
    return const_cast<std::vector<Member>&>(std::as_const(*this).Members());
}

std::size_t Json::Size() const {
    if (IsArray()) {
        return Items().size();
    }
    return IsObject() ? Members().size() : 0;
}

const Json& Json::operator[](std::size_t index) const {
    if (index >= Items().size()) {
        throw JsonError(fmt::format("expected at least {} items, found {}", index + 1, Size()));
    }
    return Items()[index];
}

const Json& Json::operator[](std::string_view name) const {
    // An absent name gives a shared null, so json["a"]["b"] can be followed without checks. Use
    // Find to tell an absent member from one that is null.
    static const Json missing;
    const Json* member = Find(name);
    return member ? *member : missing;
}

const Json* Json::Find(std::string_view name) const {
    if (!IsObject()) {
        return nullptr;
    }
    const auto found = std::ranges::find(Members(), name, &Member::first);
    return found == Members().end() ? nullptr : &found->second;
}

Json* Json::Find(std::string_view name) {
    return const_cast<Json*>(std::as_const(*this).Find(name));
}

Json& Json::Set(std::string_view name, Json value) {
    if (Json* existing = Find(name)) {
        return *existing = std::move(value);
    }
    if (IsNull()) {
        *this = Object();
    }
    // Throws for a value that is neither null nor an object. The reference returned lasts only
    // until the members next move.
    return Members().emplace_back(std::string(name), std::move(value)).second;
}

bool Json::Remove(std::string_view name) {
    return IsObject() &&
           std::erase_if(Members(), [name](const Member& each) { return each.first == name; }) > 0;
}

Json& Json::Add(Json item) {
    if (IsNull()) {
        *this = Array();
    }
    return Items().emplace_back(std::move(item));
}

void Json::Merge(const Json& changes) {
    const Json* oldType = Find("$type");
    const Json* newType = changes.Find("$type");
    // Only two objects are merged by member; anything else, arrays included, is replaced whole. So
    // are objects of two different "$type"s, whose members need not fit together.
    if (!IsObject() || !changes.IsObject() || (oldType && newType && *oldType != *newType)) {
        *this = changes;
        return;
    }
    for (const auto& [name, value] : changes.Members()) {
        if (Json* existing = Find(name)) {
            // Merging {"b": {"d": 3}} into {"a": 1, "b": {"c": 2}} keeps `a` and `c` and adds `d`.
            // A null in the changes overwrites the member with null and does not remove it.
            existing->Merge(value);
        } else {
            Members().emplace_back(name, value);
        }
    }
}

bool Json::operator==(const Json& other) const {
    // Integers and doubles are separate kinds, yet 1 equals 1.0.
    if (GetKind() != other.GetKind()) {
        return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
    }
    if (!IsObject()) {
        return _value == other._value;
    }
    // Members are matched by name, so their order does not matter. The sizes must agree first, or
    // extra members in `other` would go unnoticed.
    return Size() == other.Size() && std::ranges::all_of(Members(), [&](const Member& member) {
               const Json* counterpart = other.Find(member.first);
               return counterpart && *counterpart == member.second;
           });
}

} // namespace korvath
