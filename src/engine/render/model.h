#pragma once

#include <string>

#include "engine/content/asset_ref.h"
#include "engine/content/object_builder.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

namespace korvath {

class Material;

/// Puts a model asset under its object: a child object for each node, named as the node is, with a
/// `MeshRenderer` or `SkinnedMeshRenderer` on those that carry a mesh. They take the object's
/// layer.
class Model final : public Component, public IBuildsChildren {
public:
    Model() = default;
    explicit Model(std::string id) : _id(std::move(id)) {}

    const std::string& Id() const { return _id; }
    /// Makes the children unless that has been done. It happens at creation at the latest; call it
    /// to get at them sooner. Throws an `AssetError` that names a missing or corrupt model.
    void BuildChildren() override;

private:
    KORVATH_REFLECTED;
    void OnCreate() override { BuildChildren(); }

    std::string _id;
    AssetRef<Material> _material; ///< When set, replaces all of the model's own.
    bool _castsShadow = true;
    bool _built = false;
};

} // namespace korvath
