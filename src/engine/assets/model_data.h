#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/math.h"

/// Models as plain data in the engine's own space: left-handed, y up, +z forward, metres.
/// Colours are sRGB, as a designer types them. Parts refer to one another by index; -1 is "none".
namespace korvath {

/// Where a node is, relative to its parent.
struct NodePose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};

    Mat4 Matrix() const;
};

struct ModelNode {
    std::string name;
    int parent = -1; ///< Always lower than the node's own index.
    NodePose pose;
    int mesh = -1;
    int skin = -1;      ///< When set, the skin's joints place the mesh and `pose` does not.
    bool active = true; ///< False for parts that stay hidden until the game switches them on.
};

struct MaterialData {
    std::string name;
    Vec4 color{1.0f};    ///< Multiplies the vertex colours and the texture.
    std::string texture; ///< Id of a texture asset, or empty.
    bool unlit = false;  ///< Shows its colour whatever the light: lamps, visors, neon.
    bool transparent = false;
    bool doubleSided = false;
    float gloss = 0.0f; ///< 0 is cloth, 1 is polished metal or glass.
};

/// Triangles of one material. For a triangle a, b, c, cross(b - a, c - a) points outwards.
struct MeshPart {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;                       ///< One for each position.
    std::vector<Vec4> colors;                        ///< One for each position, or none (white).
    std::vector<Vec2> uvs;                           ///< Likewise. (0, 0) is the top left corner.
    std::vector<std::array<std::uint8_t, 4>> joints; ///< Indices into `SkinData::joints`, or none.
    std::vector<Vec4> weights;                       ///< With `joints`; each sums to 1.
    std::vector<std::uint32_t> indices;
    int material = -1;
};

struct MeshData {
    std::string name;
    std::vector<MeshPart> parts;
};

/// A mesh named like another with this added stands in for it when it is small on the screen.
inline constexpr std::string_view FarMeshSuffix = ".far";
/// A mesh named like another with this added stands in for it at the lowest quality while it is
/// large on the screen: the same silhouette from fewer vertices.
inline constexpr std::string_view LightMeshSuffix = ".light";

/// A vertex ends up at the weighted sum of jointWorldMatrix * inverseBindMatrix * position.
struct SkinData {
    std::vector<int> joints; ///< Node indices.
    std::vector<Mat4> inverseBindMatrices;
};

/// A tree of named nodes, some of which carry meshes. Nodes without a parent become the direct
/// children of the object that the model is put on.
struct ModelData {
    std::vector<ModelNode> nodes;
    std::vector<MeshData> meshes;
    std::vector<SkinData> skins;
    std::vector<MaterialData> materials;

    /// The first node of that name, or -1.
    int FindNode(std::string_view name) const;
    /// Every node's matrix in the model's space, at rest.
    std::vector<Mat4> RestMatrices() const;
};

/// What is known of a part without its vertices: enough to cull it and to make room for it.
struct PartOutline {
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    Bounds bounds{};        ///< Round every position, whether a triangle uses it or not.
    bool isSkinned = false; ///< It has joints and weights.
    int material = -1;

    static PartOutline Of(const MeshPart& part);
};

/// A model without its vertices.
struct ModelOutline {
    ModelData model;                             ///< Its meshes are only named, and have no parts.
    std::vector<std::vector<PartOutline>> parts; ///< Those of each of the model's meshes.

    static ModelOutline Of(const ModelData& model);
};

} // namespace korvath
