/*
 * Turns a shot into draw calls. Collecting fills one list and sorts it so that opaque items form
 * its front, and drawing then walks that list in three passes: the opaque front, the same part
 * backwards for what is seen through, and the blended rest. Outlines collect their own items
 * separately, after the solid scene has been drawn.
 */
#include "engine/render/gl/scene_pass.h"

#include <algorithm>

#include "engine/render/effects/outline.h"
#include "engine/render/enabled.h"
#include "engine/render/gl/scene_items.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"

namespace korvath::gl {
namespace {

bool IsOpaque(const DrawItem& item) {
    return item.material->blend == BlendMode::Opaque;
}

/// Opaque things first, nearest first, so that hidden pixels are never shaded; the ground, which
/// hides nothing, is the last of them. Then the transparent ones, farthest first.
std::pair<int, float> DrawingOrder(const DrawItem& item, Vec3 eye) {
    if (!IsOpaque(item)) {
        // Negated because the sort ascends: items 5 and 20 away get -5 and -20, so the farther one
        // is drawn first.
        return {2, -Distance(eye, item.bounds.Center())};
    }
    const bool isGround = IsGround(item);
    return {isGround ? 1 : 0,
            isGround ? -item.bounds.max.y : Distance(eye, item.bounds.ClosestPoint(eye))};
}

bool IsUnseen(const DrawItem& item) {
    const Material& material = *item.material;
    if (material.shader == "BlobShadow") {
        return Engine::Get<GraphicsQuality>().HasMovingShadows();
    }
    // The strength is 0 at a distance of 16, which is also the default, and reaches 1 at 8.
    return material.shader == "Barrier" && BarrierStrength(material) <= 0.0f;
}

void Clear(std::optional<Color> background) {
    const Color color = background.value_or(Color::Black());
    // Colour is stored multiplied by alpha: a red of 1 with an alpha of 0.5 clears to 0.5.
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace

void ScenePass::Draw(const Shot& shot) {
    Collect(shot);
    // A binary search, valid because the sort in Collect puts ranks 0 and 1, the opaque ones,
    // before rank 2.
    const auto firstBlended = std::ranges::partition_point(_items, IsOpaque);
    const auto drawAll = [this](auto begin, auto end) {
        std::for_each(begin, end, [this](const DrawItem& item) { _painter.Draw(item); });
    };

    // Flipping the projection mirrors the winding of triangles, so the front face must flip with
    // it.
    glFrontFace(shot.upsideDown ? GL_CCW : GL_CW);
    _painter.Begin(shot.view, shot.illumination, shot.shadows);
    Clear(shot.background);
    drawAll(_items.begin(), firstBlended);
    if (!shot.background) {
        _sky.Draw(shot.view, shot.illumination);
        // The sky pass draws by its own means, so the painter is set up again before outlines and
        // blended items.
        _painter.Begin(shot.view, shot.illumination, shot.shadows);
    }
    if (!shot.sceneryOnly) {
        DrawOutlines(shot.view);
    }
    // What fades out of the way is laid over all that is solid, farthest first.
    std::for_each(std::make_reverse_iterator(firstBlended), _items.rend(),
                  [this](const DrawItem& item) { _painter.DrawSeenThrough(item); });
    drawAll(firstBlended, _items.end());
}

void ScenePass::Collect(const Shot& shot) {
    _items.clear();
    CollectScenery(shot.view, _items);
    if (!shot.sceneryOnly) {
        // Collecting disables a renderer that throws, so the loop walks a snapshot and not the
        // live list.
        for (Renderer* renderer : Enabled<Renderer>::Snapshot()) {
            CollectRenderer(*renderer, shot.view, _items);
        }
    }
    std::erase_if(_items, IsUnseen);
    // Stable, so items with equal keys keep the order in which they were collected.
    std::ranges::stable_sort(_items, {}, [&shot](const DrawItem& item) {
        return DrawingOrder(item, shot.view.position);
    });
}

void ScenePass::DrawOutlines(const View& view) {
    for (const Outline* outline : Enabled<Outline>::All()) {
        if (!outline->highlighted) {
            continue;
        }
        std::vector<DrawItem> items;
        for (const auto& renderer : outline->Object().GetAllInChildren<MeshRenderer>()) {
            if (renderer->IsActiveAndEnabled()) {
                CollectRenderer(*renderer, view, items);
            }
        }
        for (const DrawItem& item : items) {
            if (IsOpaque(item)) {
                _painter.DrawOutline(item, *outline);
            }
        }
    }
}

} // namespace korvath::gl
