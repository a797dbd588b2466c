#pragma once

#include <optional>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace korvath {

class Random;

/// The parts of one mesh, each drawn with its own material.
using MeshParts = std::vector<std::shared_ptr<const Mesh>>;

/// Draws a rigid mesh where its object is.
class MeshRenderer : public Renderer {
public:
    const MeshParts& Parts() const { return _parts; }
    /// `farParts`, one for each part, are drawn instead while the object is small on the screen,
    /// and `lightParts` while it is larger, in views that ask for light meshes. Stand-ins whose
    /// triangles are gone with their device give way to the parts themselves.
    void SetParts(MeshParts parts, MeshParts farParts = {}, MeshParts lightParts = {});
    void SetShape(Primitive shape) { SetParts({MakePrimitive(shape)}); }
    /// Takes the first mesh of a model asset, and its materials. Throws an `AssetError`.
    void SetModel(const std::string& id);
    /// The positions of all parts' vertices, in the object's own space.
    std::vector<Vec3> VertexPositions() const;

    virtual Bounds WorldBounds() const;
    void Collect(const View& view, std::vector<DrawItem>& items) override;

protected:
    Bounds LocalBounds() const;

private:
    const MeshParts& PartsFor(const View& view) const;

    MeshParts _parts;
    MeshParts _farParts;
    MeshParts _lightParts;
};

/// Draws a mesh that its joints bend. The joints are read only when it is in sight.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    static constexpr std::size_t MaxJoints = 64;

    /// One matrix for each joint. Throws if there are none, or more than `MaxJoints`.
    void SetSkin(std::vector<Handle<SceneObject>> joints, std::vector<Mat4> inverseBindMatrices);

    const std::vector<Handle<SceneObject>>& Bones() const { return _joints; }

    /// A point of the mesh as it is posed now, and its normal, in the world.
    Ray RandomSurfacePoint(Random& random) const;

    /// Roomy enough for any pose.
    Bounds WorldBounds() const override;
    void Collect(const View& view, std::vector<DrawItem>& items) override;

private:
    Mat4 JointMatrix(std::size_t joint) const;
    /// Holds the mesh as it is posed now, far tighter than `WorldBounds`; none where a joint is
    /// missing or the surface cannot be read.
    std::optional<Bounds> PosedBounds();
    /// How far from each joint, at rest, the vertices that it moves lie at most.
    const std::vector<float>& JointReaches();

    std::vector<Handle<SceneObject>> _joints;
    std::vector<Mat4> _inverseBindMatrices;
    std::vector<Vec4> _jointRows;
    std::optional<std::vector<float>> _jointReaches;
    std::vector<const Mesh*> _reachesMeasured; ///< The parts that `_jointReaches` is of.
};

} // namespace korvath
