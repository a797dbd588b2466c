/*
 * Converts vectors, lists and enumeration numbers to and from JSON. The readers go through
 * tolerant helpers that turn a wrong type or a missing index into 0 or an empty span, so malformed
 * data gives zeros or shorter lists.
 */
#include "utility/storage/json_node_utility.h"

#include "engine/reflection/value.h"

namespace korvath {
namespace {

double NumberIn(const Json& node) {
    return node.IsNumber() ? node.AsDouble() : 0.0;
}

// The span does not own the items, so the node must outlive it.
std::span<const Json> ItemsOf(const Json& node) {
    return node.IsArray() ? std::span<const Json>(node.Items()) : std::span<const Json>();
}

float FloatAt(const Json& array, std::size_t index) {
    // The bound is checked before indexing: [1, 2] read as a Vec3 gives (1, 2, 0).
    return index < ItemsOf(array).size() ? static_cast<float>(NumberIn(array[index])) : 0.0f;
}

} // namespace

Json JsonNodeUtility::ToJson(Vec2 vector) {
    return Json::Array({ToJson(vector.x), ToJson(vector.y)});
}

Json JsonNodeUtility::ToJson(Vec3 vector) {
    return Json::Array({ToJson(vector.x), ToJson(vector.y), ToJson(vector.z)});
}

Json JsonNodeUtility::ToJson(const std::vector<int>& list) {
    return Json::Array(std::vector<Json>(list.begin(), list.end()));
}

Json JsonNodeUtility::ToJson(const std::vector<Value>& list) {
    Json array = Json::Array();
    for (const Value& element : list) {
        array.Add(element.As<int>());
    }
    return array;
}

Vec2 JsonNodeUtility::ToVector2(const Json& array) {
    return {FloatAt(array, 0), FloatAt(array, 1)};
}

Vec3 JsonNodeUtility::ToVector3(const Json& array) {
    return {ToVector2(array), FloatAt(array, 2)};
}

std::vector<int> JsonNodeUtility::ToList(const Json& array) {
    std::vector<int> list;
    for (const Json& item : ItemsOf(array)) {
        // An item that is no number still takes its place, so indexes match the array: [1, "x",
        // 2.9] gives 1, 0, 2.
        list.push_back(TruncateToInt(NumberIn(item)));
    }
    return list;
}

std::vector<Json> JsonNodeUtility::ToObjectList(const Json& array) {
    std::vector<Json> list;
    for (const Json& item : ItemsOf(array)) {
        // The null keeps later items at their own index, so callers must expect null entries.
        list.push_back(item.IsObject() ? item : Json());
    }
    return list;
}

int JsonNodeUtility::ToInt(const Json& node, std::string_view name) {
    return TruncateToInt(NumberIn(node[name]));
}

float JsonNodeUtility::ToFloat(const Json& node, std::string_view name) {
    return static_cast<float>(NumberIn(node[name]));
}

} // namespace korvath
