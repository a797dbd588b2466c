#include "engine/render/draw_list_2d.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/packed_color.h"

namespace korvath {
namespace {

constexpr std::array<std::uint32_t, 6> QuadIndices = {0, 1, 2, 0, 2, 3};

} // namespace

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
    if (std::ranges::any_of(indices, [&](std::uint32_t at) { return at >= vertices.size(); })) {
        throw std::out_of_range("A triangle names a vertex that was not given");
    }
    Append(Kind::Plain, texture, vertices, indices);
}

void DrawList2D::AddQuad(const Quad2D& quad, const Texture* texture) {
    Append(Kind::Plain, texture, quad, QuadIndices);
}

void DrawList2D::AddGlyph(const Quad2D& quad, const Texture& field, const GlyphStyle& style) {
    for (Vertex& vertex : Append(Kind::Glyph, &field, quad, QuadIndices)) {
        vertex.edgeColor = Pack(style.outlineColor);
        vertex.edge = {style.dilation, style.outline, style.softness, 1.0f};
    }
}

void DrawList2D::AddBox(const Rect& area, const BoxStyle& style) {
    const Vec2 halfSize = area.Size() * 0.5f;
    const float pixelsPerUnit = std::max(Length(Vec2(_transform[0])), Length(Vec2(_transform[1])));
    if (halfSize.x <= 0.0f || halfSize.y <= 0.0f || pixelsPerUnit <= 0.0f) {
        return;
    }

    // The quad reaches beyond the box, to leave room for its soft edge.
    const Vec2 growth = (halfSize + style.softness + 1.0f / pixelsPerUnit) / halfSize;
    Quad2D quad = MakeQuad(area, Color::White(), style.uv);
    for (std::size_t corner = 0; corner < quad.size(); ++corner) {
        quad[corner].position = area.Center() + (quad[corner].position - area.Center()) * growth;
        quad[corner].uv = style.uv.Center() + (quad[corner].uv - style.uv.Center()) * growth;
        quad[corner].color = style.colors[corner];
    }

    const float radius = Clamp(style.radius, 0.0f, std::min(halfSize.x, halfSize.y));
    const std::span<Vertex> added = Append(Kind::Box, style.texture, quad, QuadIndices);
    for (std::size_t corner = 0; corner < added.size(); ++corner) {
        added[corner].edgeColor = Pack(style.borderColor);
        added[corner].place = Vec4(quad[corner].position - area.Center(), halfSize);
        added[corner].edge = {radius, style.border, style.softness, pixelsPerUnit};
    }
}

void DrawList2D::ResetState() {
    _transform = Mat4(1.0f);
    _clip.reset();
    _grayscale = 0.0f;
    _additive = false;
    _flat = false;
}

void DrawList2D::Clear() {
    ResetState();
    _batches.clear();
    _vertices.clear();
    _indices.clear();
}

std::span<DrawList2D::Vertex> DrawList2D::Append(Kind kind, const Texture* texture,
                                                 std::span<const Vertex2D> vertices,
                                                 std::span<const std::uint32_t> indices) {
    const bool continues = !_batches.empty() && _batches.back().kind == kind &&
                           _batches.back().texture == texture && _batches.back().clip == _clip;
    if (!continues) {
        _batches.push_back({kind, texture, _clip, static_cast<std::uint32_t>(_indices.size()), 0});
    }
    _batches.back().indexCount += static_cast<std::uint32_t>(indices.size());

    const auto first = static_cast<std::uint32_t>(_vertices.size());
    for (const std::uint32_t index : indices) {
        _indices.push_back(first + index);
    }
    for (const Vertex2D& vertex : vertices) {
        _vertices.push_back({.position = Vec2(_transform * Vec4(vertex.position, 0.0f, 1.0f)),
                             .uv = vertex.uv,
                             .color = Pack(vertex.color),
                             .tone = {_grayscale, _additive ? 0.0f : 1.0f, _flat ? 1.0f : 0.0f}});
    }
    return std::span(_vertices).subspan(first);
}

} // namespace korvath
