#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/render/mesh_renderer.h"

namespace korvath {

struct ModelData;

/// A model asset's meshes and materials, ready to draw and shared by everything that shows it.
struct DrawableModel {
    struct Shape {
        MeshParts parts;
        MeshParts farParts;   ///< Coarser stand-ins, one for each part; or none.
        MeshParts lightParts; ///< Lighter stand-ins for the lowest quality; or none.
        std::vector<std::shared_ptr<Material>> materials; ///< One for each part.
    };
    const ModelData* data = nullptr;
    std::vector<Shape> shapes; ///< One for each of the data's meshes.
};

/// Prepares each model once: `Engine::Get<ModelLibrary>()`.
class ModelLibrary {
public:
    /// Throws an `AssetError` that names a missing or corrupt model.
    const DrawableModel& Get(const std::string& id);
    /// Drops, with the asset store's copy, each model that nothing shows and that nobody has
    /// asked for since the last call, so that one scene's models do not stay for all later ones.
    void ForgetUnused();

private:
    std::map<std::string, DrawableModel> _models;
    std::set<std::string, std::less<>> _askedFor;
};

} // namespace korvath
