#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace korvath {

/// Draws a line round the opaque meshes on its object and below, while enabled and highlighted.
class Outline final : public Component {
public:
    bool highlighted = false;
    Color color{1.0f, 0.72f, 0.18f};
    float width = 0.022f; ///< Metres, from five metres away. It thickens with distance.
    float overlay = 0.0f; ///< From 0 to 1: how strongly the meshes themselves take the colour.

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace korvath
