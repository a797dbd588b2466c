/*
 * Turns JSON into recipes for objects, and lays further JSON over recipes that already exist.
 * ReadData starts from a copy of the named template's recipe, if there is one, then hands the
 * other members one by one to ApplyMember, which reads plain values in place and passes
 * components, children and overrides to helpers. Children and overridden objects are read as
 * recipes in their turn, so templates and overrides can nest.
 */
#include "engine/content/object_recipe.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/content/content_library.h"
#include "engine/content/object_template.h"
#include "engine/scene/component.h"

namespace korvath {

namespace {

/// The nearest recipe of that name below `recipe`.
ObjectRecipe* FindBelow(ObjectRecipe& recipe, std::string_view name) {
    // Searches breadth first, so a child is found before a grandchild of the same name. The
    // starting recipe is queued but not itself compared with the name.
    std::vector<ObjectRecipe*> queue{&recipe};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (ObjectRecipe& child : queue[next]->children) {
            if (child.name == name) {
                return &child;
            }
            queue.push_back(&child);
        }
    }
    return nullptr;
}

// For "body/arm", finds the nearest "body" below the recipe, then the nearest "arm" below that, so
// a path may skip levels. The choice of "body" is final: an "arm" under a second "body" is not
// found.
ObjectRecipe* FindByPath(ObjectRecipe& recipe, std::string_view path) {
    const std::size_t slash = path.find('/');
    ObjectRecipe* first = FindBelow(recipe, path.substr(0, slash));
    return first && slash != std::string_view::npos ? FindByPath(*first, path.substr(slash + 1))
                                                    : first;
}

/// Adds the component, or changes the one with that key. Null removes it.
void ApplyComponent(ObjectRecipe& recipe, const std::string& key, const Json& fields,
                    DataReader& reader) {
    auto component = std::ranges::find(recipe.components, key, &ComponentRecipe::key);
    // Null for a key that the recipe lacks falls through to the check below and is reported as an
    // error.
    if (fields.IsNull() && component != recipe.components.end()) {
        recipe.components.erase(component);
        return;
    }
    if (!fields.IsObject()) {
        reader.Fail("expected the component's fields as an object");
    }
    if (component == recipe.components.end()) {
        // The class comes from the key alone: "Light#2" is looked up as "Light".
        const Json named = Json::Object({{"$type", key.substr(0, key.find('#'))}});
        const TypeInfo& type = reader.ChooseType(named, TypeOf<Component>());
        ComponentRecipe added;
        added.key = key;
        added.type = &type;
        component = recipe.components.insert(component, std::move(added));
    }
    component->MergeFields(fields);
    component->location = reader.Location();
}

void ApplyComponents(ObjectRecipe& recipe, const Json& components, DataReader& reader) {
    if (components.IsObject()) {
        for (const auto& [key, fields] : components.Members()) {
            const DataReader::Step step(reader, key);
            ApplyComponent(recipe, key, fields, reader);
        }
        return;
    }
    std::map<std::string, int> seen;
    for (std::size_t index = 0; index < components.Items().size(); ++index) {
        const DataReader::Step step(reader, index);
        const Json& fields = components[index];
        if (!fields["$type"].IsString()) {
            reader.Fail("a component needs a \"$type\"");
        }
        const std::string& name = fields["$type"].AsString();
        // The second "Light" in a list gets the key "Light#2". The first takes the bare name, so
        // it changes a template's "Light" instead of adding another.
        const int count = ++seen[name];
        ApplyComponent(recipe, count == 1 ? name : fmt::format("{}#{}", name, count), fields,
                       reader);
    }
}

void AddChildren(ObjectRecipe& recipe, const Json& children, DataReader& reader) {
    // Growing one by one would move every child already read, with all below it, again and again.
    recipe.children.reserve(recipe.children.size() + children.Items().size());
    // New children go after those a template brought, even when names repeat.
    for (std::size_t index = 0; index < children.Items().size(); ++index) {
        const DataReader::Step step(reader, index);
        reader.Read(children[index], recipe.children.emplace_back());
    }
}

void ApplyOverrides(ObjectRecipe& recipe, const Json& overrides, DataReader& reader) {
    // Paths are looked up among the children present by now, so a child must have been added
    // before its override is applied.
    for (const auto& [path, changes] : overrides.Members()) {
        const DataReader::Step step(reader, path);
        ObjectRecipe* target = FindByPath(recipe, path);
        if (!target) {
            reader.Fail("there is no such object to override");
        }
        reader.Read(changes, *target);
    }
}

// Replaces the whole recipe, so it must run before any other member is applied. The step is made
// outside the try block so that it still stands when the handler reports the error.
void StartFromTemplate(ObjectRecipe& recipe, const Json& id, DataReader& reader) {
    const DataReader::Step step(reader, "template");
    try {
        recipe = ContentLibrary::Current().Load<ObjectTemplate>(id.AsString()).Recipe();
    } catch (const std::exception& error) {
        reader.Fail(error.what());
    }
}

void ApplyMember(ObjectRecipe& recipe, const std::string& key, const Json& value,
                 DataReader& reader) {
    if (key == "name") {
        reader.Read(value, recipe.name);
    } else if (key == "tag") {
        reader.Read(value, recipe.tag);
    } else if (key == "layer") {
        reader.Read(value, recipe.layer);
    } else if (key == "position") {
        reader.Read(value, recipe.position);
    } else if (key == "rotation") {
        reader.Read(value, recipe.rotation);
    } else if (key == "scale") {
        recipe.scale = value.IsNumber() ? Vec3(value.AsFloat()) : reader.Read<Vec3>(value);
    } else if (key == "active") {
        reader.Read(value, recipe.active);
    } else if (key == "attachTo") {
        reader.Read(value, recipe.attachTo);
        // Kept because the object named here does not exist yet while the data is read.
        recipe.attachToLocation = reader.Location();
    } else if (key == "components") {
        ApplyComponents(recipe, value, reader);
    } else if (key == "children") {
        AddChildren(recipe, value, reader);
    } else if (key == "overrides") {
        ApplyOverrides(recipe, value, reader);
    } else if (std::isupper(static_cast<unsigned char>(key[0]))) {
        // The cast is needed because isupper is undefined for negative char values. An empty key
        // reads as '\0' here and ends in the error below.
        ApplyComponent(recipe, key, value, reader);
    } else {
        reader.Fail(
            "unknown field of an object (known: template, name, tag, layer, position, rotation, "
            "scale, active, attachTo, components, children, overrides, or a component's class)");
    }
}

} // namespace

void ComponentRecipe::MergeFields(const Json& fields) {
    // After a copy from a template both recipes hold the same JSON and the count is 2. The copy
    // clones it before merging, so the template stays as it was; later merges find a count of 1
    // and change the clone in place.
    if (_fields.use_count() > 1) {
        _fields = std::make_shared<Json>(*_fields);
    }
    _fields->Merge(fields);
}

void ObjectRecipe::ReadData(const Json& json, DataReader& reader) {
    if (const Json* id = json.Find("template")) {
        StartFromTemplate(*this, *id, reader);
    }
    for (const auto& [key, value] : json.Members()) {
        if (key.starts_with('$') || key == "template") {
            continue;
        }
        const DataReader::Step step(reader, key);
        try {
            ApplyMember(*this, key, value, reader);
        } catch (const JsonError& error) {
            reader.Fail(error.what());
        }
    }
}

} // namespace korvath
