#pragma once

#include "engine/content/content_library.h"
#include "engine/content/object_recipe.h"
#include "engine/scene/scene_object.h"

namespace korvath {

class Container;

struct InstantiateOptions {
    Handle<SceneObject> parent;
    /// The scope that injects the components; by default that of the loaded scene.
    Container* container = nullptr;
    /// In the world. When absent, the template's own, relative to the parent.
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    /// When absent, the template's own.
    std::optional<bool> active;
    bool inject = true;
};

/// An object with its components and children, as data. See docs/formats/templates.md.
class ObjectTemplate final : public Asset, public ICheckedAsset {
public:
    /// Builds a copy inactive, reads its fields, resolves its handles, injects it and only then
    /// activates it. Throws DataError or InjectionError, and then leaves nothing behind.
    Handle<SceneObject> Instantiate(const InstantiateOptions& options = {}) const;

    /// Instantiates, and gives the root's `T`. Throws DataError when it has none.
    template <class T>
    Handle<T> Instantiate(const InstantiateOptions& options = {}) const {
        RequireComponent(TypeOf<T>());
        return Instantiate(options)->template Get<T>();
    }

    /// Whether the root has a component that is a `T`.
    template <class T>
    bool Has() const {
        return Has(TypeOf<T>());
    }
    bool Has(const TypeInfo& component) const;
    /// The name of its copies: the asset's id, unless the data gives another.
    const std::string& Name() const { return _recipe.name; }
    const ObjectRecipe& Recipe() const { return _recipe; }

    void ReadData(const Json& json, DataReader& reader);
    void Check() const override;

private:
    void RequireComponent(const TypeInfo& component) const;

    ObjectRecipe _recipe;
};

/// Instantiates the template with that id.
Handle<SceneObject> Instantiate(std::string_view templateId,
                                const InstantiateOptions& options = {});

} // namespace korvath
