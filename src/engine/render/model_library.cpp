#include "engine/render/model_library.h"

#include <algorithm>

#include "engine/assets/asset_store.h"
#include "engine/assets/model_data.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace korvath {
namespace {

/// A material called "Facade/brick" asks for the shader "Facade".
std::string ShaderOf(const MaterialData& data) {
    if (const std::size_t slash = data.name.find('/'); slash != std::string::npos) {
        return data.name.substr(0, slash);
    }
    return data.unlit ? "Unlit" : "Figure";
}

/// Meshes made of a model's parts, which read their triangles from its file again together: the
/// model's own, or its stand-ins of one kind, which are drawn at other times.
struct PartsOfFile {
    std::string id;
    std::vector<std::pair<std::weak_ptr<const Mesh>, std::pair<std::size_t, std::size_t>>> parts;

    void Refill() const {
        AssetStore& assets = Engine::Get<AssetStore>();
        const ModelData& data = assets.Model(id);
        for (const auto& [held, where] : parts) {
            if (const std::shared_ptr<const Mesh> mesh = held.lock()) {
                mesh->Refill(data.meshes.at(where.first).parts.at(where.second));
            }
        }
        assets.Forget(AssetKind::Model, id);
    }

    /// Only that mesh's surface, which is read far more seldom than the triangles are drawn.
    void RefillSurface(const Mesh& asking) const {
        const auto found = std::ranges::find_if(
            parts, [&](const auto& part) { return part.first.lock().get() == &asking; });
        if (found == parts.end()) {
            return;
        }
        AssetStore& assets = Engine::Get<AssetStore>();
        const auto& [mesh, part] = found->second;
        asking.RefillSurface(assets.Model(id).meshes.at(mesh).parts.at(part));
        assets.Forget(AssetKind::Model, id);
    }
};

/// Of a model's own meshes, only what is read without drawing is made at first: the counts and
/// bounds. Emitters and level objects that read the surface have it read from the model's file,
/// and drawing reads the triangles from it, which go again once the device has them: at Low,
/// figures are drawn with their stand-ins and never need them.
std::shared_ptr<const Mesh> MakeMesh(const std::shared_ptr<PartsOfFile>& file, std::size_t mesh,
                                     std::size_t part, const PartOutline& outline) {
    auto triangles = std::make_shared<Mesh>();
    triangles->MakeWhenNeeded(
        outline, [file] { file->Refill(); },
        [file](const Mesh& asking) { file->RefillSurface(asking); });
    file->parts.push_back({triangles, {mesh, part}});
    return triangles;
}

/// A model as it is prepared: its outline, and its triangles where something is drawn, whose
/// stand-ins are made at once.
struct Source {
    const ModelOutline& outline;
    const ModelData* triangles = nullptr;
};

/// Stand-ins are only ever drawn, so their triangles need not stay once the device has them, nor
/// be made at all while nothing is drawn: they are read from the model's file when they are.
std::shared_ptr<const Mesh> MakeStandIn(const std::shared_ptr<PartsOfFile>& file,
                                        const Source& source, std::size_t mesh, std::size_t part) {
    auto triangles = std::make_shared<Mesh>();
    if (source.triangles) {
        triangles->Append(source.triangles->meshes.at(mesh).parts.at(part));
        triangles->KeepOnlyOnDevice([file] { file->Refill(); });
    } else {
        triangles->MakeWhenNeeded(source.outline.parts.at(mesh).at(part),
                                  [file] { file->Refill(); });
    }
    file->parts.push_back({triangles, {mesh, part}});
    return triangles;
}

/// The stand-ins for the parts of mesh `index` from the mesh named like it with `suffix`; or none.
MeshParts StandInsOf(const std::string& id, const Source& source, std::size_t index,
                     std::string_view suffix) {
    const std::vector<MeshData>& meshes = source.outline.model.meshes;
    const auto other =
        std::ranges::find(meshes, meshes[index].name + std::string(suffix), &MeshData::name);
    MeshParts parts;
    if (other != meshes.end()) {
        const auto file = std::make_shared<PartsOfFile>(PartsOfFile{id});
        const auto otherIndex = static_cast<std::size_t>(other - meshes.begin());
        const std::vector<PartOutline>& own = source.outline.parts[index];
        const std::vector<PartOutline>& others = source.outline.parts[otherIndex];
        for (std::size_t part = 0; part < own.size(); ++part) {
            const auto same = std::ranges::find(others, own[part].material, &PartOutline::material);
            parts.push_back(same != others.end()
                                ? MakeStandIn(file, source, otherIndex,
                                              static_cast<std::size_t>(same - others.begin()))
                                : MakeStandIn(file, source, index, part));
        }
    }
    return parts;
}

DrawableModel Prepare(const std::string& id, const Source& source) {
    const ModelData& data = source.outline.model;
    std::vector<std::shared_ptr<Material>> materials;
    for (const MaterialData& material : data.materials) {
        materials.push_back(MakeMaterial(material));
    }
    const std::shared_ptr<Material> plain = MakeMaterial({});

    DrawableModel model{std::make_unique<const ModelData>(data)};
    const auto file = std::make_shared<PartsOfFile>(PartsOfFile{id});
    for (std::size_t index = 0; index < data.meshes.size(); ++index) {
        DrawableModel::Shape& shape = model.shapes.emplace_back();
        shape.farParts = StandInsOf(id, source, index, FarMeshSuffix);
        shape.lightParts = StandInsOf(id, source, index, LightMeshSuffix);
        const std::vector<PartOutline>& parts = source.outline.parts[index];
        for (std::size_t part = 0; part < parts.size(); ++part) {
            shape.parts.push_back(MakeMesh(file, index, part, parts[part]));
            const int material = parts[part].material;
            shape.materials.push_back(material < 0 ? plain : materials.at(material));
        }
    }
    return model;
}

} // namespace

std::shared_ptr<Material> MakeMaterial(const MaterialData& data) {
    auto material = std::make_shared<Material>(
        ShaderOf(data), data.transparent ? BlendMode::Alpha : BlendMode::Opaque);
    material->doubleSided = data.doubleSided;
    material->SetVector("_Color", data.color);
    material->SetFloat("_Gloss", data.gloss);
    if (!data.texture.empty()) {
        material->SetTextureId("_MainTex", data.texture);
    }
    return material;
}

const DrawableModel& ModelLibrary::Get(const std::string& id) {
    auto found = _models.find(id);
    if (found == _models.end()) {
        AssetStore& assets = Engine::Get<AssetStore>();
        // While nothing is drawn, no vertex is read until a surface is.
        if (Engine::Current().IsDrawn()) {
            const ModelData& data = assets.Model(id);
            found = _models.emplace(id, Prepare(id, {ModelOutline::Of(data), &data})).first;
        } else {
            found = _models.emplace(id, Prepare(id, {assets.Outline(id)})).first;
        }
        assets.Forget(AssetKind::Model, id);
    }
    _askedFor.insert(id);
    return found->second;
}

void ModelLibrary::ForgetUnused() {
    const auto isShown = [](const DrawableModel::Shape& shape) {
        const auto isHeld = [](const auto& mesh) { return mesh.use_count() > 1; };
        return std::ranges::any_of(shape.parts, isHeld) ||
               std::ranges::any_of(shape.farParts, isHeld) ||
               std::ranges::any_of(shape.lightParts, isHeld);
    };
    std::erase_if(_models, [&](const auto& entry) {
        const auto& [id, model] = entry;
        return !_askedFor.contains(id) && std::ranges::none_of(model.shapes, isShown);
    });
    _askedFor.clear();
}

void ModelLibrary::ForgetUnshown() {
    _askedFor.clear();
    ForgetUnused();
}

} // namespace korvath
