/*
 * Makes live objects from a template's recipe. BuildObjects gives an inactive root, which is then
 * placed, injected and activated, in that order, so that components wake with their position and
 * dependencies set.
 */
#include "engine/content/object_template.h"

#include <fmt/format.h>

#include "engine/content/object_builder.h"
#include "engine/content/scene_manager.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(ObjectTemplate) {}

Handle<SceneObject> ObjectTemplate::Instantiate(const InstantiateOptions& options) const {
    const Handle<SceneObject> root = BuildObjects({&_recipe, 1}, options.parent).front();
    if (options.position) {
        root->SetPosition(*options.position);
    }
    if (options.rotation) {
        root->SetRotation(*options.rotation);
    }
    if (options.inject) {
        try {
            (options.container ? *options.container : SceneManager::Current().Scope())
                .InjectHierarchy(*root);
        } catch (...) {
            // The objects are already built when injection fails, so they are removed here before
            // the error goes on to the caller.
            root->Destroy();
            throw;
        }
    }
    root->SetActive(options.active.value_or(_recipe.active));
    return root;
}

bool ObjectTemplate::Has(const TypeInfo& component) const {
    return std::ranges::any_of(
        _recipe.components, [&](const ComponentRecipe& each) { return each.type->IsA(component); });
}

void ObjectTemplate::RequireComponent(const TypeInfo& component) const {
    if (!Has(component)) {
        throw DataError(
            fmt::format("The template \"{}\" has no {} on its root", Name(), component.Name()));
    }
}

void ObjectTemplate::ReadData(const Json& json, DataReader& reader) {
    _recipe.ReadData(json, reader);
    // Looks at this asset's own data, so a name that came with a nested template gives way to the
    // asset's id.
    if (!json.Contains("name") && !AssetId().empty()) {
        _recipe.name = AssetId();
    }
}

void ObjectTemplate::Check() const {
    // Building is what brings out bad fields and handles. Without injection it needs no scope, and
    // the inactive copy is destroyed at once.
    Instantiate({.active = false, .inject = false})->Destroy();
}

Handle<SceneObject> Instantiate(std::string_view templateId, const InstantiateOptions& options) {
    return ContentLibrary::Current().Load<ObjectTemplate>(templateId).Instantiate(options);
}

} // namespace korvath
