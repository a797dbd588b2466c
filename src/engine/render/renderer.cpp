/*
 * Keeps the materials that a renderer's parts are drawn with, shared until its own are asked for.
 * The default is made only when a part's material or the renderer's own are needed, so the shared
 * list can be empty until then.
 */
#include "engine/render/renderer.h"

#include "engine/content/asset_ref.h"
#include "engine/reflection/describe.h"
#include "engine/render/enabled.h"
#include "engine/render/material.h"

namespace korvath {

KORVATH_DESCRIBE(Renderer) {
    type.Setter("material",
                [](Self& self, AssetRef<Material> asset) { self.SetMaterial(asset.Shared()); })
        .Field("castsShadow", &Self::castsShadow);
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetMaterials({std::move(material)});
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    // Later entries move up: of {a, null, b}, part 1 gets b. If nothing remains, the default steps
    // in.
    std::erase(_materials, nullptr);
    _ownsMaterials = false;
}

std::span<const std::shared_ptr<Material>> Renderer::OwnMaterials() {
    EnsureMaterial();
    if (!_ownsMaterials) {
        for (std::shared_ptr<Material>& material : _materials) {
            material = std::make_shared<Material>(*material);
        }
        _ownsMaterials = true;
    }
    return _materials;
}

void Renderer::OnEnable() {
    Enabled<Renderer>::Add(this);
}

void Renderer::OnDisable() {
    Enabled<Renderer>::Remove(this);
}

const Material& Renderer::MaterialOfPart(std::size_t part) {
    EnsureMaterial();
    // The list must not be empty here, or the subtraction would wrap. With two materials, part 5
    // takes index 1.
    return *_materials[std::min(part, _materials.size() - 1)];
}

Material Renderer::DefaultMaterial() const {
    return Material("Figure");
}

void Renderer::EnsureMaterial() {
    if (_materials.empty()) {
        _materials.push_back(std::make_shared<Material>(DefaultMaterial()));
    }
}

} // namespace korvath
