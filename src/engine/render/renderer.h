#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace korvath {

class Material;
class View;

/// One mesh to draw. What it points at belongs to the renderer that made it.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Bounds bounds; ///< In the world.
    Mat4 placement{1.0f};
    /// For a skinned mesh, the first three rows of each joint's matrix; `placement` is not used.
    std::span<const Vec4> jointRows;
    /// Where several items share one mesh, the triangles of this one.
    IndexSpan span;
    /// The size of the largest single thing that it draws, where that is less than `bounds`: one of
    /// the many in a batch, or a figure at rest, whose bounds are roomy enough for any pose.
    std::optional<Vec3> largestPart;
    /// Where it lies this frame, where that is known to be tighter than `bounds`: a posed figure.
    std::optional<Bounds> shape;
    /// It is in the way of the view's sightline, and fades out of it.
    bool fades = false;
};

/// Base of the components that put something in the picture. A disabled one is not drawn.
class Renderer : public Component {
public:
    /// The first material, as shared with other renderers; may be null.
    std::shared_ptr<Material> SharedMaterial() const;
    /// Replaces every material by this one.
    void SetMaterial(std::shared_ptr<Material> material);
    /// One for each part of the mesh. The last serves any further parts.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// The materials, copied on first use so that changes affect this renderer alone.
    std::span<const std::shared_ptr<Material>> OwnMaterials();
    Material& OwnMaterial() { return *OwnMaterials().front(); }

    /// Adds what is to be drawn, unless it cannot be in sight.
    virtual void Collect(const View& view, std::vector<DrawItem>& items) = 0;

    /// Only opaque materials do.
    bool castsShadow = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Gives a renderer that has no material its default.
    const Material& MaterialOfPart(std::size_t part);
    virtual Material DefaultMaterial() const;

private:
    void EnsureMaterial();

    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownsMaterials = false;
};

} // namespace korvath
