#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace korvath {

/// Malformed JSON text, or a value used as a kind that it is not.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A JSON value. Objects keep their members in the order they were written, and whole numbers stay
/// distinct from fractional ones. Every `As...` throws JsonError on a value of another kind.
class Json {
public:
    enum class Kind { Null, Bool, Int, Double, String, Array, Object };
    using Member = std::pair<std::string, Json>;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(std::int64_t value);
    template <std::integral T>
    Json(T value) : Json(static_cast<std::int64_t>(value)) {}
    /// Keeps the shortest digits that read back as `value`: 0.1f is written 0.1.
    Json(float value);
    Json(double value);
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Array(std::vector<Json> items = {});
    static Json Object(std::vector<Member> members = {});

    /// Comments are allowed. Throws JsonError, with the line and column, for bad syntax; also for a
    /// repeated member name and for nesting deep enough to endanger the stack.
    static Json Parse(std::string_view text);
    /// Compact, or with `indent` spaces a level. A whole double gets ".0"; NaN and infinity, which
    /// JSON cannot hold, become null.
    std::string Dump(int indent = 0) const;

    Kind GetKind() const;
    /// "a string", "an array" and so on, for messages.
    std::string_view KindName() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsNumber() const { return IsInt() || GetKind() == Kind::Double; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool AsBool() const;
    /// Accept 3.0 but not 3.5, nor a number that does not fit.
    int AsInt() const;
    std::int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const std::vector<Member>& Members() const;
    std::vector<Member>& Members();

    /// The number of items or members; 0 for anything else.
    std::size_t Size() const;
    /// Throws JsonError when there is no such item.
    const Json& operator[](std::size_t index) const;
    /// The member, or a null value when it is missing or this is not an object.
    const Json& operator[](std::string_view name) const;
    const Json* Find(std::string_view name) const;
    Json* Find(std::string_view name);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    /// Replaces or appends a member and returns it. A null value becomes an object first.
    Json& Set(std::string_view name, Json value);
    /// Returns whether there was such a member.
    bool Remove(std::string_view name);
    /// Appends an item and returns it. A null value becomes an array first.
    Json& Add(Json item);
    /// Lays `changes` over this value: objects merge member by member, unless they name different
    /// "$type"s; anything else is replaced.
    void Merge(const Json& changes);

    /// Numbers compare by value, and the order of an object's members does not count.
    bool operator==(const Json& other) const;

private:
    [[noreturn]] void Expected(std::string_view what) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::vector<Json>,
                 std::vector<Member>>
        _value;
};

} // namespace korvath
