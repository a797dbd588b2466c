#pragma once

#include "engine/content/content_library.h"
#include "engine/content/object_recipe.h"

namespace korvath {

/// A scene as data: "Scene" in content. SceneManager loads it.
struct SceneAsset final : ICheckedAsset {
    std::vector<ObjectRecipe> objects;

    /// Whether `id` is the id of a scene. Safe for any text.
    static bool Exists(std::string_view id);
    void Check() const override;
};

} // namespace korvath
