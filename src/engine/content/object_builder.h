#pragma once

#include <span>

#include "engine/content/object_recipe.h"
#include "engine/scene/scene_object.h"

namespace korvath {

/// A component that makes child objects of its own, such as the bones of a model. In a template or
/// scene it is asked to do so once its fields are read (all but its handles), before any handle is
/// resolved, so that handles and "attachTo" can name what it made.
class IBuildsChildren {
public:
    virtual ~IBuildsChildren() = default;
    virtual void BuildChildren() = 0;
};

/// Builds one inactive object for each recipe, with fields read and handles resolved, but not
/// injected. Handles can lead from one to another. On a DataError they are all destroyed.
std::vector<Handle<SceneObject>> BuildObjects(std::span<const ObjectRecipe> recipes,
                                              Handle<SceneObject> parent);

} // namespace korvath
