#include "engine/render/gl/scene_items.h"

#include "engine/core/log.h"
#include "engine/render/enabled.h"
#include "engine/render/material.h"
#include "engine/render/scenery.h"
#include "engine/render/view.h"

namespace korvath::gl {
namespace {

template <class Source>
void Collect(Source& source, const View& view, std::vector<DrawItem>& items) {
    if (!view.layers.Contains(source.Object().GetLayer())) {
        return;
    }
    const std::size_t first = items.size();
    try {
        source.Collect(view, items);
        for (DrawItem& item : std::span(items).subspan(first)) {
            item.fades = view.Fades(item, source.Object());
        }
        // Loads the textures now, while it is still known whose they are. A shadow needs none,
        // and a texture read for nothing would stay in memory until it is first drawn.
        if (!view.depthOnly) {
            for (const DrawItem& item : std::span(items).subspan(first)) {
                item.material->GetTexture("_MainTex");
            }
        }
    } catch (const std::exception& exception) {
        Log::Exception(exception, source.Object().Path());
        items.resize(first);
        source.SetEnabled(false);
    }
}

} // namespace

float BarrierStrength(const Material& material) {
    return InverseLerp(16.0f, 8.0f, material.GetFloat("_ClosestDistance", 16.0f));
}

void CollectScenery(const View& view, std::vector<DrawItem>& items) {
    for (Scenery* scenery : Enabled<Scenery>::Snapshot()) {
        Collect(*scenery, view, items);
    }
}

void CollectRenderer(Renderer& renderer, const View& view, std::vector<DrawItem>& items) {
    Collect(renderer, view, items);
}

} // namespace korvath::gl
