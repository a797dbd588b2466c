#pragma once

#include "engine/core/math.h"
#include "engine/reflection/json.h"

#include <type_traits>
#include <vector>

namespace korvath {

class Value;

/// The one form in which small values are stored as JSON: vectors and lists as arrays of numbers,
/// enumerations as their numbers. Reading never fails: what is missing, or no number, reads as 0.
class JsonNodeUtility {
public:
    static Json ToJson(int value) { return value; }
    static Json ToJson(float value) { return static_cast<double>(value); }
    static Json ToJson(Vec2 vector);
    static Json ToJson(Vec3 vector);
    static Json ToJson(const std::vector<int>& list);
    /// Throws TypeError for an element that is neither a whole number nor an enumeration.
    static Json ToJson(const std::vector<Value>& list);
    template <class Enum>
        requires std::is_enum_v<Enum>
    static Json ToJson(Enum value) {
        return static_cast<int>(value);
    }

    static Vec2 ToVector2(const Json& array);
    static Vec3 ToVector3(const Json& array);
    static std::vector<int> ToList(const Json& array);
    /// An item that is not an object becomes null.
    static std::vector<Json> ToObjectList(const Json& array);
    static int ToInt(const Json& node, std::string_view name);
    static float ToFloat(const Json& node, std::string_view name);
    template <class Enum>
    static Enum ToEnum(const Json& node, std::string_view name) {
        return static_cast<Enum>(ToInt(node, name));
    }
};

} // namespace korvath
