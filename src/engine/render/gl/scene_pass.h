#pragma once

#include "engine/core/color.h"
#include "engine/render/gl/sky_pass.h"
#include "engine/render/gl/surface_painter.h"

namespace korvath::gl {

/// Everything that decides one picture of the scene.
struct Shot {
    View view;
    Illumination illumination;
    ShadowLookup shadows;
    std::optional<Color> background; ///< In place of the sky.
    bool upsideDown = false;         ///< The projection is flipped, as it is for textures.
    bool sceneryOnly = false;
};

/// Draws the scene: opaque things from near to far, the sky, outlines, what is seen through where
/// it fades out of the way, then the rest from far to near.
class ScenePass {
public:
    ScenePass(Resources& resources, SurfacePainter& painter) : _painter(painter), _sky(resources) {}

    /// Clears the bound framebuffer and draws into it.
    void Draw(const Shot& shot);

private:
    void Collect(const Shot& shot);
    void DrawOutlines(const View& view);

    SurfacePainter& _painter;
    SkyPass _sky;
    std::vector<DrawItem> _items;
};

} // namespace korvath::gl
