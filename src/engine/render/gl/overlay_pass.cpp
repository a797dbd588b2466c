#include "engine/render/gl/overlay_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/shader_sources.h"
#include "engine/render/texture.h"

namespace korvath::gl {
namespace {

void SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const auto toPixel = [](float value) { return Clamp(RoundHalfAwayToInt(value), 0, 1 << 15); };
    const glm::ivec2 low(toPixel(clip->x), toPixel(clip->y));
    const glm::ivec2 high(toPixel(clip->Max().x), toPixel(clip->Max().y));
    glEnable(GL_SCISSOR_TEST);
    glScissor(low.x, low.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0));
}

/// The most texels of the batch's texture that one pixel covers along either axis.
float ShrinkOf(const DrawList2D& list, const DrawList2D::Batch& batch) {
    const Vec2 texels(batch.texture->Width(), batch.texture->Height());
    const std::span<const DrawList2D::Vertex> vertices = list.Vertices();
    const std::span<const std::uint32_t> indices =
        list.Indices().subspan(batch.firstIndex, batch.indexCount);
    float most = 0.0f;
    for (std::size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
        const DrawList2D::Vertex& a = vertices[indices[corner]];
        const DrawList2D::Vertex& b = vertices[indices[corner + 1]];
        const DrawList2D::Vertex& c = vertices[indices[corner + 2]];
        const glm::mat2 onScreen(b.position - a.position, c.position - a.position);
        if (std::abs(glm::determinant(onScreen)) < 1e-6f) {
            continue;
        }
        // Its columns are the texels crossed by a step of one pixel to the right, and up.
        const glm::mat2 perPixel =
            glm::mat2((b.uv - a.uv) * texels, (c.uv - a.uv) * texels) * glm::inverse(onScreen);
        most = std::max({most, glm::length(perPixel[0]), glm::length(perPixel[1])});
    }
    return most;
}

} // namespace

void OverlayPass::Draw(const DrawList2D& list, Vec2 screenSize) {
    if (list.Indices().empty()) {
        return;
    }
    Upload(list);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const DrawList2D::Batch& batch : list.Batches()) {
        Program& program = ProgramFor(batch);
        program.Use();
        program.Set("uPixelSize", 1.0f / screenSize);
        if (batch.texture != nullptr) {
            _resources.Bind(MainUnit, *batch.texture,
                            batch.texture->Options().mipmaps ? ShrinkOf(list, batch) : 0.0f);
            program.Set("uPremultiplied", batch.texture->IsRenderTarget() ? 1.0f : 0.0f);
        }
        SetClip(batch.clip);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
        _resources.CountDrawn(batch.indexCount / 3);
    }
    SetClip(std::nullopt);
}

void OverlayPass::Upload(const DrawList2D& list) {
    using Vertex = DrawList2D::Vertex;
    _geometry.Fill(std::as_bytes(list.Vertices()), std::as_bytes(list.Indices()));
    Geometry::Attribute(0, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    Geometry::Attribute(1, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    Geometry::Attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, edgeColor));
    Geometry::Attribute(3, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, place));
    Geometry::Attribute(4, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, edge));
    Geometry::Attribute(5, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, tone));
    Geometry::Attribute(6, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, underColor));
    Geometry::Attribute(7, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, underEdgeColor));
    Geometry::Attribute(8, 1, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, underBorder));
}

Program& OverlayPass::ProgramFor(const DrawList2D::Batch& batch) {
    const bool textured = batch.texture != nullptr;
    std::unique_ptr<Program>& program = _programs[{batch.kind, textured}];
    if (!program) {
        constexpr std::string_view Kinds[] = {"", "#define GLYPH\n", "#define BOX\n"};
        program = std::make_unique<Program>(std::initializer_list<std::string_view>{
            Kinds[static_cast<int>(batch.kind)], textured ? "#define TEXTURED\n" : "",
            OverlayGlsl});
    }
    return *program;
}

} // namespace korvath::gl
