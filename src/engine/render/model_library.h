#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/model_data.h"
#include "engine/render/mesh_renderer.h"

namespace korvath {

/// A model asset's meshes and materials, ready to draw and shared by everything that shows it.
struct DrawableModel {
    struct Shape {
        MeshParts parts;
        MeshParts farParts;   ///< Coarser stand-ins, one for each part; or none.
        MeshParts lightParts; ///< Lighter stand-ins for the lowest quality; or none.
        std::vector<std::shared_ptr<Material>> materials; ///< One for each part.
    };
    /// Its nodes, skins and materials. The meshes are only named: the shapes hold the triangles.
    std::unique_ptr<const ModelData> data;
    std::vector<Shape> shapes; ///< One for each of the data's meshes.
};

/// A model's material, as its meshes are drawn with it.
std::shared_ptr<Material> MakeMaterial(const MaterialData& data);

/// Prepares each model once: `Engine::Get<ModelLibrary>()`.
///
/// Once prepared, a model read from its file leaves the asset store, whose copy of the triangles
/// would only double those of the meshes.
class ModelLibrary {
public:
    /// Throws an `AssetError` that names a missing or corrupt model.
    const DrawableModel& Get(const std::string& id);
    /// Drops each model that nothing shows and that nobody has asked for since the last call, so
    /// that one scene's models do not stay for all later ones.
    void ForgetUnused();
    /// Drops each model that nothing shows, whoever asked for it.
    void ForgetUnshown();

private:
    std::map<std::string, DrawableModel> _models;
    std::set<std::string, std::less<>> _askedFor;
};

} // namespace korvath
