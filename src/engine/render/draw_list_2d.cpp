/*
 * Turns quads, triangles, glyphs and boxes into one vertex array, one index array and a list of
 * batches. Each shape is first tested for whether it can show at all; what remains goes through
 * `StartShape`, which picks the batch and writes the indices, and its vertices must follow at
 * once. Transform, greyscale, additive and flat are written into the vertices, so changing them
 * does not split a batch, whereas the clip belongs to the batch and does. `_lastBox` remembers a
 * box only until the next shape starts, so that another box can be merged into it.
 */
#include "engine/render/draw_list_2d.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/packed_color.h"
#include "engine/render/texture.h"

namespace korvath {
namespace {

constexpr std::array<std::uint32_t, 6> QuadIndices = {0, 1, 2, 0, 2, 3};

/// Below this many pixels a picture is drawn whole: its transparent blocks would save little.
constexpr float LeastAreaForBlocks = 256.0f * 256.0f;

// Tests the packed alpha byte, so an alpha too small to survive packing counts as clear too.
bool IsClear(Color color) {
    return Pack(color)[3] == 0;
}

bool AreClear(std::span<const Vertex2D> vertices) {
    return std::ranges::all_of(vertices,
                               [](const Vertex2D& vertex) { return IsClear(vertex.color); });
}

/// Where the grid of `Texture::ClearBlocks` divides `texels`, as a texture coordinate.
float BlockEdge(int index, int texels) {
    // The division is done in integers first, so that edges fall on whole texels. If the grid were
    // 16 and the texture 100 texels wide, edge 3 would be 300 / 16 = 18 texels, or 0.18.
    return static_cast<float>(index * texels / Texture::ClearGridSize) / static_cast<float>(texels);
}

} // namespace

// Positions run upwards but texture coordinates run downwards, so the bottom corners take the
// larger v.
Quad2D MakeQuad(const Rect& area, Color color, const Rect& uv) {
    const Vec2 low = area.Min();
    const Vec2 high = area.Max();
    return {{{low, {uv.x, uv.Max().y}, color},
             {{low.x, high.y}, uv.Min(), color},
             {high, {uv.Max().x, uv.y}, color},
             {{high.x, low.y}, uv.Max(), color}}};
}

void DrawList2D::AddTriangles(std::span<const Vertex2D> vertices,
                              std::span<const std::uint32_t> indices, const Texture* texture) {
    // Checked before anything is appended, so a throw leaves the list unchanged.
    if (std::ranges::any_of(indices, [&](std::uint32_t at) { return at >= vertices.size(); })) {
        throw std::out_of_range("A triangle names a vertex that was not given");
    }
    if (!AreClear(vertices)) {
        Append(Kind::Plain, texture, vertices, indices);
    }
}

// When `AddVisibleBlocks` returns true the quad has been dealt with, even if every block was clear
// and nothing was added.
void DrawList2D::AddQuad(const Quad2D& quad, const Texture* texture) {
    if (AreClear(quad) || (texture != nullptr && AddVisibleBlocks(quad, *texture))) {
        return;
    }
    Append(Kind::Plain, texture, quad, QuadIndices);
}

void DrawList2D::AddGlyph(const Quad2D& quad, const Texture& field, const GlyphStyle& style) {
    // A clear fill is not enough to skip a glyph, as its outline may still show.
    if (AreClear(quad) && (IsClear(style.outlineColor) || style.outline == 0.0f)) {
        return;
    }
    for (Vertex& vertex : Append(Kind::Glyph, &field, quad, QuadIndices)) {
        vertex.edgeColor = Pack(style.outlineColor);
        vertex.edge = {style.dilation, style.outline, style.softness, 1.0f};
    }
}

void DrawList2D::AddBox(const Rect& area, const BoxStyle& style) {
    const Vec2 halfSize = area.Size() * 0.5f;
    // The larger scale of the transform's two axes. A transform that shrinks both to nothing gives
    // 0, and the box is dropped before the division below.
    const float pixelsPerUnit = std::max(Length(Vec2(_transform[0])), Length(Vec2(_transform[1])));
    if (halfSize.x <= 0.0f || halfSize.y <= 0.0f || pixelsPerUnit <= 0.0f) {
        return;
    }

    // The quad reaches beyond the box, to leave room for its soft edge.
    const Vec2 growth = (halfSize + style.softness + 1.0f / pixelsPerUnit) / halfSize;
    Quad2D quad = MakeQuad(area, Color::White(), style.uv);
    for (std::size_t corner = 0; corner < quad.size(); ++corner) {
        quad[corner].position = area.Center() + (quad[corner].position - area.Center()) * growth;
        // The texture block grows by the same ratio, so the picture stays where it was within the
        // rectangle.
        quad[corner].uv = style.uv.Center() + (quad[corner].uv - style.uv.Center()) * growth;
        quad[corner].color = style.colors[corner];
    }

    const bool showsBorder = style.border != 0.0f && !IsClear(style.borderColor);
    if (!showsBorder && AreClear(quad)) {
        return;
    }

    // A 100 by 40 box that asks for a radius of 50 gets 20.
    const float radius = Clamp(style.radius, 0.0f, std::min(halfSize.x, halfSize.y));
    std::array<Vertex, 4> box;
    for (std::size_t corner = 0; corner < box.size(); ++corner) {
        box[corner] = Transformed(quad[corner]);
        box[corner].edgeColor = Pack(style.borderColor);
        // Kept in the box's own units, before the transform, to match the radius, border and
        // softness.
        box[corner].place = Vec4(quad[corner].position - area.Center(), halfSize);
        box[corner].edge = {radius, style.border, style.softness, pixelsPerUnit};
    }
    // The vertices are built before this point because the merge must compare them while the list
    // is still untouched.
    if (style.texture == nullptr && LayOverLastBox(box)) {
        return;
    }
    const std::size_t first = StartShape(Kind::Box, style.texture, QuadIndices);
    _vertices.insert(_vertices.end(), box.begin(), box.end());
    if (style.texture == nullptr && !_additive) {
        // Must come after `StartShape`, which forgets the last box.
        _lastBox = first;
    }
}

void DrawList2D::ResetState() {
    _transform = Mat4(1.0f);
    _clip.reset();
    _grayscale = 0.0f;
    _additive = false;
    _flat = false;
}

// The last box has to be forgotten with the vertices, since it is an index into them.
void DrawList2D::Clear() {
    ResetState();
    _batches.clear();
    _vertices.clear();
    _indices.clear();
    _lastBox.reset();
}

DrawList2D::Vertex DrawList2D::Transformed(const Vertex2D& vertex) const {
    return {.position = Vec2(_transform * Vec4(vertex.position, 0.0f, 1.0f)),
            .uv = vertex.uv,
            .color = Pack(vertex.color),
            .tone = {_grayscale, _additive ? 0.0f : 1.0f, _flat ? 1.0f : 0.0f}};
}

std::size_t DrawList2D::StartShape(Kind kind, const Texture* texture,
                                   std::span<const std::uint32_t> indices) {
    // Only the latest batch can be continued; joining an earlier one would change the drawing
    // order.
    const bool continues = !_batches.empty() && _batches.back().kind == kind &&
                           _batches.back().texture == texture && _batches.back().clip == _clip;
    if (!continues) {
        _batches.push_back({kind, texture, _clip, static_cast<std::uint32_t>(_indices.size()), 0});
    }
    _batches.back().indexCount += static_cast<std::uint32_t>(indices.size());

    // Indices are shifted to where the caller's vertices will land: with 8 vertices present, a
    // quad's become 8, 9, 10, 8, 10, 11.
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    for (const std::uint32_t index : indices) {
        _indices.push_back(first + index);
    }
    _lastBox.reset();
    return first;
}

std::span<DrawList2D::Vertex> DrawList2D::Append(Kind kind, const Texture* texture,
                                                 std::span<const Vertex2D> vertices,
                                                 std::span<const std::uint32_t> indices) {
    const std::size_t first = StartShape(kind, texture, indices);
    for (const Vertex2D& vertex : vertices) {
        _vertices.push_back(Transformed(vertex));
    }
    // The span points into `_vertices`, so it must be used before another shape is added.
    return std::span(_vertices).subspan(first);
}

bool DrawList2D::AddVisibleBlocks(const Quad2D& quad, const Texture& texture) {
    // Only an upright rectangle, the picture the same way up and no smaller than it is, in one
    // colour: then its blocks are rectangles too, and each pixel samples where it did.
    const auto& [lowLeft, highLeft, highRight, lowRight] = quad;
    const Vec2 low = lowLeft.position;
    const Vec2 high = highRight.position;
    const Vec2 uvLow = highLeft.uv;
    const Vec2 uvHigh = lowRight.uv;
    const bool upright = _transform[0].y == 0.0f && _transform[1].x == 0.0f &&
                         _transform[0].x > 0.0f && _transform[1].y > 0.0f;
    const bool rectangle = highLeft.position == Vec2(low.x, high.y) &&
                           lowRight.position == Vec2(high.x, low.y) && low.x < high.x &&
                           low.y < high.y;
    const bool sameWayUp = lowLeft.uv == Vec2(uvLow.x, uvHigh.y) &&
                           highRight.uv == Vec2(uvHigh.x, uvLow.y) && uvLow.x < uvHigh.x &&
                           uvLow.y < uvHigh.y && uvLow.x >= 0.0f && uvLow.y >= 0.0f &&
                           uvHigh.x <= 1.0f && uvHigh.y <= 1.0f;
    const bool oneColor = std::ranges::all_of(
        quad, [&](const Vertex2D& corner) { return Pack(corner.color) == Pack(lowLeft.color); });
    if (!upright || !rectangle || !sameWayUp || !oneColor) {
        return false;
    }
    // Sizes are compared in screen pixels, after scaling. A 512 by 128 picture just reaches the
    // least area, being exactly 65536 pixels.
    const Vec2 pixels = (high - low) * Vec2(_transform[0].x, _transform[1].y);
    const Vec2 texels = (uvHigh - uvLow) * Vec2(texture.Width(), texture.Height());
    if (pixels.x * pixels.y < LeastAreaForBlocks || texels.x > pixels.x || texels.y > pixels.y) {
        return false;
    }
    const std::vector<bool>& clear = texture.ClearBlocks();
    if (clear.empty()) {
        return false;
    }

    // Where a texture coordinate lies: the quad's own edges exactly, so that neighbours meet.
    const auto xAt = [&](float u) {
        return u <= uvLow.x    ? low.x
               : u >= uvHigh.x ? high.x
                               : low.x + (u - uvLow.x) / (uvHigh.x - uvLow.x) * (high.x - low.x);
    };
    const auto yAt = [&](float v) {
        return v <= uvLow.y    ? high.y
               : v >= uvHigh.y ? low.y
                               : high.y - (v - uvLow.y) / (uvHigh.y - uvLow.y) * (high.y - low.y);
    };
    const Color color = lowLeft.color;
    const auto addPart = [&](float fromU, float toU, float fromV, float toV) {
        const float left = xAt(fromU);
        const float right = xAt(toU);
        const float top = yAt(fromV);
        const float bottom = yAt(toV);
        const Quad2D part = {{{{left, bottom}, {fromU, toV}, color},
                              {{left, top}, {fromU, fromV}, color},
                              {{right, top}, {toU, fromV}, color},
                              {{right, bottom}, {toU, toV}, color}}};
        Append(Kind::Plain, &texture, part, QuadIndices);
    };
    constexpr int Grid = Texture::ClearGridSize;
    for (int row = 0; row < Grid; ++row) {
        // Each row is cut to the part of the texture that the quad shows; rows outside it, or of
        // no height, are skipped.
        const float fromV = std::max(BlockEdge(row, texture.Height()), uvLow.y);
        const float toV = std::min(BlockEdge(row + 1, texture.Height()), uvHigh.y);
        if (fromV >= toV) {
            continue;
        }
        std::optional<float> runFrom;
        // Neighbouring visible blocks are joined into one quad: if only columns 1 and 2 show, it
        // spans edges 1 to 3. The extra pass at `Grid` never shows, which closes a run that
        // reaches the right side.
        for (int column = 0; column <= Grid; ++column) {
            const float fromU = std::max(BlockEdge(column, texture.Width()), uvLow.x);
            const bool shows = column < Grid && fromU < uvHigh.x &&
                               BlockEdge(column + 1, texture.Width()) > uvLow.x &&
                               !clear[row * Grid + column];
            if (shows && !runFrom) {
                runFrom = fromU;
            } else if (!shows && runFrom) {
                addPart(*runFrom, std::min(fromU, uvHigh.x), fromV, toV);
                runFrom.reset();
            }
        }
    }
    return true;
}

bool DrawList2D::LayOverLastBox(std::span<const Vertex> box) {
    // A remembered box implies at least one batch, so `back()` is valid here.
    if (!_lastBox || _additive || _batches.back().clip != _clip) {
        return false;
    }
    const std::span<Vertex> under = std::span(_vertices).subspan(*_lastBox);
    for (std::size_t corner = 0; corner < box.size(); ++corner) {
        const Vertex& below = under[corner];
        const Vertex& above = box[corner];
        // The shapes must match exactly, because both layers share these fields. Border width may
        // differ, as each layer has its own.
        if (below.position != above.position || below.place != above.place ||
            below.edge.x != above.edge.x || below.edge.z != above.edge.z ||
            below.edge.w != above.edge.w || below.tone != above.tone) {
            return false;
        }
    }
    for (std::size_t corner = 0; corner < box.size(); ++corner) {
        Vertex& vertex = under[corner];
        // The old fill and border move to the lower layer before the new ones overwrite them.
        vertex.underColor = vertex.color;
        vertex.underEdgeColor = vertex.edgeColor;
        vertex.underBorder = vertex.edge.y;
        vertex.color = box[corner].color;
        vertex.edgeColor = box[corner].edgeColor;
        vertex.edge.y = box[corner].edge.y;
    }

    // A vertex has room for two layers only, so a third matching box starts a new shape.
    _lastBox.reset();
    return true;
}

} // namespace korvath
