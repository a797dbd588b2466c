/*
 * Builds strokes, sectors, sliced pictures and glints as small triangle meshes. Each function
 * works out a few offsets, radii or shares, then hands AddGrid a callback that turns a column and
 * a row into a vertex. Soft edges need no shader: the outermost columns have zero alpha, and
 * interpolation fades the colour towards them.
 */
#include "engine/canvas/graphics/shapes.h"

#include "engine/render/draw_list_2d.h"
#include "engine/render/texture.h"

namespace korvath {
namespace {

/// Adds a mesh of `columns` by `rows` points, each given by `vertexAt(column, row)`.
template <class VertexAt>
void AddGrid(DrawList2D& list, int columns, int rows, const Texture* texture, VertexAt vertexAt) {
    // Points are stored row by row, so the point one row back is `columns` indices earlier. Each
    // point past the first row and column closes one cell with two triangles, which gives (columns
    // - 1) * (rows - 1) cells.
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto here = static_cast<std::uint32_t>(vertices.size());
            vertices.push_back(vertexAt(column, row));
            if (row > 0 && column > 0) {
                const std::uint32_t below = here - columns;
                indices.insert(indices.end(), {below - 1, here - 1, here, below - 1, here, below});
            }
        }
    }
    list.AddTriangles(vertices, indices, texture);
}

// Positions grow upwards while the texture's v grows downwards, hence the flip.
Vec2 UvOf(const Rect& area, Vec2 point) {
    const Vec2 share = (point - area.Min()) / area.Size();
    return {share.x, 1.0f - share.y};
}

} // namespace

void AddStroke(DrawList2D& list, std::span<const Vec2> points, float width, float feather,
               Color color) {
    const int count = int(points.size());
    if (count < 2) {
        return;
    }
    // Half the fully opaque width. With width 4 and feather 1 it is 1.5, so the fade runs from 1.5
    // to 2.5 and is half transparent at 2, the nominal edge.
    const float core = std::max(width - feather, 0.0f) / 2.0f;
    const float offsets[] = {-core - feather, -core, core, core + feather};
    AddGrid(list, 4, count, nullptr, [&](int across, int along) {
        // The clamped indices make `in` at the first point and `out` at the last the direction of
        // a zero vector, so this relies on Normalized returning zero for it.
        const Vec2 in = Normalized(points[along] - points[std::max(along - 1, 0)]);
        const Vec2 out = Normalized(points[std::min(along + 1, count - 1)] - points[along]);
        const Vec2 tangent = Normalized(in + out);
        // Lengthens the side vector at a bend so that the stroke keeps its width: a right angle
        // gives 1 / 0.707, about 1.41. The floor of 0.5 limits a sharp corner to twice the offset.
        const float mitre = 1.0f / std::max({Dot(tangent, in), Dot(tangent, out), 0.5f});
        const Vec2 side = Vec2(-tangent.y, tangent.x) * mitre;
        const bool isRim = across == 0 || across == 3;
        return Vertex2D{points[along] + side * offsets[across], Vec2(0.0f),
                        isRim ? color.WithAlpha(0.0f) : color};
    });
}

void AddSector(DrawList2D& list, const Rect& area, float thickness, float turns, float feather,
               Color color, const Texture* texture) {
    const float outer = std::min(area.width, area.height) / 2.0f;
    const float inner = thickness > 0.0f ? std::max(outer - thickness, 0.0f) : 0.0f;
    const float blend = feather / 2.0f;
    // For a full disc the first two radii are both 0, so the inner fade collapses to nothing and
    // the centre stays opaque.
    const float radii[] = {std::max(inner - blend, 0.0f), inner > 0.0f ? inner + blend : 0.0f,
                           outer - blend, outer + blend};
    // A full turn takes 64 steps and a quarter 16. At least one is kept, because the angle is
    // divided by the count.
    const int steps = std::max(1, CeilToInt(std::abs(turns) * 64.0f));
    AddGrid(list, 4, steps + 1, texture, [&](int ring, int step) {
        const float angle = 2.0f * Pi * turns * float(step) / float(steps);
        const Vec2 point = area.Center() + Vec2(std::sin(angle), std::cos(angle)) * radii[ring];
        const bool isRim = ring == 0 || ring == 3;
        return Vertex2D{point, UvOf(area, point), isRim ? color.WithAlpha(0.0f) : color};
    });
}

void AddSliced(DrawList2D& list, const Rect& area, const Insets& border, Color color,
               const Texture& texture) {
    const Vec2 pixels(texture.Width(), texture.Height());
    // Shrinks the borders, separately per axis, when they don't fit: 20 + 20 in a width of 30
    // gives 0.75, so 15 each and no middle. The floor of 1 avoids dividing by an empty border.
    const Vec2 squeeze = glm::min(area.Size() / glm::max(border.Total(), 1.0f), 1.0f);
    const Vec2 points[] = {area.Min(), area.Min() + border.low * squeeze,
                           area.Max() - border.high * squeeze, area.Max()};
    const Vec2 shares[] = {Vec2(0.0f), border.low / pixels, 1.0f - border.high / pixels,
                           Vec2(1.0f)};
    AddGrid(list, 4, 4, &texture, [&](int column, int row) {
        return Vertex2D{
            {points[column].x, points[row].y}, {shares[column].x, 1.0f - shares[row].y}, color};
    });
}

void AddGlint(DrawList2D& list, const Rect& area, float progress, float strength,
              const Texture* texture) {
    constexpr int Cells = 16;
    constexpr float HalfWidth = 0.14f;
    // The centre starts and ends one half width outside the picture, so no light shows at progress
    // 0 or 1.
    const float centre = LerpUnclamped(-HalfWidth, 1.0f + HalfWidth, progress);
    list.SetAdditive(true);
    AddGrid(list, Cells + 1, Cells + 1, texture, [&](int column, int row) {
        const Vec2 share = Vec2(column, row) / float(Cells);
        const float light =
            Clamp01(1.0f - std::abs((share.x + share.y) / 2.0f - centre) / HalfWidth);
        const Vec2 point = area.Min() + area.Size() * share;
        return Vertex2D{point, UvOf(area, point), Color::White().WithAlpha(light * strength)};
    });
    // Additive blending is left off, whatever it was before the call.
    list.SetAdditive(false);
}

} // namespace korvath
