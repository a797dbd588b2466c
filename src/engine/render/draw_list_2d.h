#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace korvath {

class Texture;

struct Vertex2D {
    Vec2 position{0.0f};
    Vec2 uv{0.0f}; ///< (0, 0) is the texture's top left corner.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

/// Corners in the order bottom left, top left, top right, bottom right.
using Quad2D = std::array<Vertex2D, 4>;

/// A quad over `area` that shows the block `uv` of a texture (its x and y are the top left corner).
Quad2D MakeQuad(const Rect& area, Color color, const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});

/// How a distance field is turned into a glyph. Lengths are in the field's own values, where the
/// glyph's edge is at 0.5 and larger is inside.
struct GlyphStyle {
    float dilation = 0.0f; ///< Moves the edge outwards: a bolder glyph.
    float outline = 0.0f;  ///< Width of the outline beyond the edge.
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float softness = 0.0f; ///< Blur, for shadows and glows. The edge is always anti-aliased.
};

/// A rounded box that is sharp at any scale. Lengths are in the units of its rectangle.
struct BoxStyle {
    /// Fill at the corners, in the order of `Quad2D`.
    std::array<Color, 4> colors;
    float radius = 0.0f; ///< Limited to half the shorter side, which gives a pill or a disc.
    float border = 0.0f; ///< Lies inside the rectangle.
    Color borderColor{0.0f, 0.0f, 0.0f, 0.0f};
    float softness = 0.0f;            ///< The edge fades from this far inside to this far outside.
    const Texture* texture = nullptr; ///< Multiplies the fill: a picture with rounded corners.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
};

/// Flat shapes to draw over the scene, in order, in pixels from the screen's bottom left corner.
///
/// Consecutive shapes of one kind, texture and clip become one draw call. It needs no graphics
/// device. Textures must live until the frame has been drawn.
///
/// What is drawn is as if every shape were drawn over the last, but a software rasteriser pays for
/// every pixel that a shape's triangles cover, so the list leaves out what would change no pixel: a
/// wholly transparent shape is not added, a large picture's wholly transparent blocks are left
/// uncovered, and an untextured box laid exactly over the box before it becomes one box of two
/// layers, which are blended together in the same pass.
class DrawList2D {
public:
    /// Applies to the shapes added from now on; only its x and y are used.
    void SetTransform(const Mat4& toScreen) { _transform = toScreen; }
    /// In screen pixels, whatever the transform.
    void SetClip(std::optional<Rect> clip) { _clip = clip; }
    /// From 0, full colour, to 1, grey.
    void SetGrayscale(float amount) { _grayscale = amount; }
    /// Adds light instead of covering what is behind: glints and glows.
    void SetAdditive(bool additive) { _additive = additive; }
    /// Textures give only their shape, which is filled with the vertex colours: silhouettes.
    void SetFlat(bool flat) { _flat = flat; }

    /// With no texture, the vertex colours alone are drawn.
    void AddTriangles(std::span<const Vertex2D> vertices, std::span<const std::uint32_t> indices,
                      const Texture* texture = nullptr);
    void AddQuad(const Quad2D& quad, const Texture* texture = nullptr);
    /// `field` is a `TextureFormat::Gray` distance field.
    void AddGlyph(const Quad2D& quad, const Texture& field, const GlyphStyle& style = {});
    void AddBox(const Rect& area, const BoxStyle& style);

    /// Resets the transform, clip, greyscale, blending and flatness.
    void ResetState();
    /// Also forgets the shapes.
    void Clear();

    enum class Kind { Plain, Glyph, Box };
    struct Batch {
        Kind kind;
        const Texture* texture;
        std::optional<Rect> clip;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        std::array<std::uint8_t, 4> color;
        std::array<std::uint8_t, 4> edgeColor;
        Vec4 place; ///< A box's point, from its centre, and its half size.
        Vec4 edge;  ///< Radius or dilation, border or outline, softness, screen pixels a unit.
        Vec3 tone;  ///< Greyscale; 0 if additive or else 1; 1 if flat or else 0.
        /// A box's lower layer, clear unless another box was laid on it: its fill, its border's
        /// colour, and the border's width.
        std::array<std::uint8_t, 4> underColor{};
        std::array<std::uint8_t, 4> underEdgeColor{};
        float underBorder = 0.0f;
    };
    std::span<const Batch> Batches() const { return _batches; }
    std::span<const Vertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }

private:
    Vertex Transformed(const Vertex2D& vertex) const;
    /// Adds the triangles' indices to the right batch, and returns the first vertex's index.
    std::size_t StartShape(Kind kind, const Texture* texture,
                           std::span<const std::uint32_t> indices);
    /// Appends the triangles, and returns their vertices for the caller to complete.
    std::span<Vertex> Append(Kind kind, const Texture* texture, std::span<const Vertex2D> vertices,
                             std::span<const std::uint32_t> indices);
    /// Adds the parts of a large picture that can show anything. False if it is not such a quad.
    bool AddVisibleBlocks(const Quad2D& quad, const Texture& texture);
    /// Makes the box the upper layer of the last shape, if that is a box of just its shape.
    bool LayOverLastBox(std::span<const Vertex> box);

    Mat4 _transform{1.0f};
    std::optional<Rect> _clip;
    float _grayscale = 0.0f;
    bool _additive = false;
    bool _flat = false;
    std::vector<Batch> _batches;
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    /// The first vertex of the last shape, while that is a box that another may lie on.
    std::optional<std::size_t> _lastBox;
};

} // namespace korvath
