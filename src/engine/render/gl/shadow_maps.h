#pragma once

#include "engine/render/gl/framebuffer.h"
#include "engine/render/gl/surface_painter.h"

namespace korvath {
class Scenery;
}

namespace korvath::gl {

/// The sun's shadows, in two maps. The scenery's covers all of it, and is drawn again only when the
/// sun or the scenery changes. The other is small, follows the camera, and holds what moves.
class ShadowMaps {
public:
    explicit ShadowMaps(SurfacePainter& painter) : _painter(painter) {}

    /// Brings the maps up to date for that view and binds them. Changes the bound framebuffer.
    ShadowLookup Update(const View& view, Vec3 toSun);

private:
    std::optional<Mat4> UpdateScenery(Vec3 toSun);
    void UpdateMoving(const View& view, Vec3 toSun, ShadowLookup& lookup);
    void DrawCasters(Framebuffer& map, const View& sunView);

    SurfacePainter& _painter;
    std::vector<DrawItem> _casters;

    std::optional<Framebuffer> _sceneryMap;
    std::vector<Handle<Scenery>> _sceneryDrawn;
    Vec3 _sunDrawn;
    Mat4 _sceneryMatrix;

    std::optional<Framebuffer> _movingMap;
};

} // namespace korvath::gl
