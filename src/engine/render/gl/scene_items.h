#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace korvath::gl {

/// Add what the view may see. Whatever fails to load is logged and disabled, and the rest is drawn.
void CollectScenery(const View& view, std::vector<DrawItem>& items);
void CollectRenderer(Renderer& renderer, const View& view, std::vector<DrawItem>& items);

} // namespace korvath::gl
