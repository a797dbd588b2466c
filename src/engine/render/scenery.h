#pragma once

#include <string>

#include "engine/reflection/reflected.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace korvath {

/// Draws a large model that never moves, such as a city, without making objects of its nodes.
///
/// The meshes are merged by material, neighbourhood and size. Batches out of sight are skipped, and
/// so are those of small things far away. The model is read only when it is first drawn, and once
/// uploaded the merged triangles stay only on the graphics device. The model itself is not kept.
/// The batches share a few large meshes on the device, as each mesh costs it a few kilobytes of its
/// own and a city has thousands of batches.
///
/// A node named "Occluder" stands for the upright unit cube that it places. Everything under its
/// top must be solid; batches behind it are skipped too.
class Scenery final : public Component {
public:
    Scenery() = default;
    explicit Scenery(std::string model) : _model(std::move(model)) {}

    void Collect(const View& view, std::vector<DrawItem>& items);

    /// The part of the world in which it casts and receives shadows, in the object's space.
    Bounds shadowedArea{{-100.0f, -1.0f, -100.0f}, {100.0f, 100.0f, 100.0f}};

private:
    KORVATH_REFLECTED;
    struct Batch {
        std::size_t page = 0; ///< The mesh that holds its triangles.
        IndexSpan span;       ///< Its triangles in that mesh.
        Bounds bounds;
        std::shared_ptr<Material> material;
        float range = 0.0f;     ///< Metres from which it is still drawn.
        Vec3 largestPart{0.0f}; ///< The size of the largest mesh in it, as it is placed.
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void MergeAgainIfLost();
    void Merge();
    void DropHidden(const View& view, std::vector<DrawItem>& items) const;

    std::string _model;
    std::vector<Batch> _batches;
    std::vector<Mesh> _pages;
    std::vector<Bounds> _occluders;
    bool _merged = false;
};

} // namespace korvath
