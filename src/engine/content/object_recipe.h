#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflection/json.h"
#include "engine/scene/layers.h"

namespace korvath {

class DataReader;
class TypeInfo;

struct ComponentRecipe {
    /// The class's name, with "#label" after it when an object has several of one class.
    std::string key;
    const TypeInfo* type = nullptr;
    /// The file and path that wrote the fields last.
    std::string location;

    const Json& Fields() const { return *_fields; }
    /// Lays `fields` over those there are.
    void MergeFields(const Json& fields);

private:
    /// Shared by the copies of a recipe, as most objects made from a template change only a few of
    /// its components; a copy that changes its fields first makes them its own.
    std::shared_ptr<Json> _fields = std::make_shared<Json>(Json::Object());
};

/// How to build one object and its children, with nested templates and overrides worked in.
struct ObjectRecipe {
    std::string name;
    std::string tag;
    /// The parent's when absent.
    std::optional<Layer> layer;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1.0f};
    bool active = true;
    /// An object made at run time, such as a bone, under which this one is moved.
    std::string attachTo;
    std::string attachToLocation;
    std::vector<ComponentRecipe> components;
    std::vector<ObjectRecipe> children;

    ObjectRecipe() = default;
    ObjectRecipe(const ObjectRecipe&) = default;
    ObjectRecipe& operator=(const ObjectRecipe&) = default;
    // Said outright, because the vector types do not promise it: a list of recipes that grows then
    // moves them instead of copying every object below each.
    ObjectRecipe(ObjectRecipe&&) noexcept = default;
    ObjectRecipe& operator=(ObjectRecipe&&) noexcept = default;
    ~ObjectRecipe() = default;

    /// Lays the data over what the recipe already says.
    void ReadData(const Json& json, DataReader& reader);
};

} // namespace korvath
