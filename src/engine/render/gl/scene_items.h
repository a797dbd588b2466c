#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace korvath::gl {

/// It lies flat at street level, and so can neither hide nor shade anything.
inline bool IsGround(const DrawItem& item) {
    return item.bounds.max.y < 0.1f;
}

/// From 0 to 1: how strongly a "Barrier" material shows.
float BarrierStrength(const Material& material);

/// Add what the view may see. Whatever fails to load is logged and disabled, and the rest is drawn.
void CollectScenery(const View& view, std::vector<DrawItem>& items);
void CollectRenderer(Renderer& renderer, const View& view, std::vector<DrawItem>& items);

} // namespace korvath::gl
