/*
 * Draws depth maps from the sun's side and returns the matrices for looking them up. The scenery's
 * map is kept between calls and redrawn when its inputs change, while the map of moving things is
 * redrawn on each update that finds casters. Both fill the same caster list in turn and share one
 * drawing routine. Drawing binds the map's framebuffer and does not restore the previous one, so
 * the scene's target must be bound afterwards.
 */
#include "engine/render/gl/shadow_maps.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/enabled.h"
#include "engine/render/gl/scene_items.h"
#include "engine/render/material.h"
#include "engine/render/quality.h"
#include "engine/render/scenery.h"

namespace korvath::gl {
namespace {

/// Texels on a side. At Low the map is a quarter as large, for the memory: shadows' edges are
/// softer, but every building still casts its shape.
int SceneryMapSize() {
    return Engine::Get<GraphicsQuality>().preset == GraphicsPreset::Low ? 2048 : 4096;
}
constexpr int MovingMapSize = 1024;
constexpr float MovingMapMetres = 36.0f;
constexpr float MovingMapDepth = 40.0f;
constexpr float SunStepDegrees = 1.0f;

/// The sun's view of a box that is given in the sun's own axes.
View SunView(Quat sunRotation, const Bounds& box, LayerMask layers) {
    const Mat4 projection =
        glm::ortho(box.min.x, box.max.x, box.min.y, box.max.y, box.min.z, box.max.z);
    // The view sits at the origin, so the box's limits serve directly as the limits of the
    // projection.
    View view({}, sunRotation, projection, layers);
    view.detailRange = 1000.0f;
    view.depthOnly = true;
    return view;
}

Mat4 LookupMatrix(const View& sunView) {
    // Takes clip space from -1..1 to the 0..1 of texture coordinates and depth: -1 becomes 0 and 1
    // becomes 1.
    return Compose(Vec3(0.5f), Quat(), Vec3(0.5f)) * sunView.viewProjection;
}

void BindMap(TextureUnit unit, const Framebuffer& map) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, map.TextureName());
}

} // namespace

ShadowLookup ShadowMaps::Update(const View& view, Vec3 toSun) {
    ShadowLookup lookup{.scenery = UpdateScenery(toSun)};
    if (Engine::Get<GraphicsQuality>().HasMovingShadows()) {
        UpdateMoving(view, toSun, lookup);
    }
    return lookup;
}

std::optional<Mat4> ShadowMaps::UpdateScenery(Vec3 toSun) {
    const std::span<Scenery* const> enabled = Enabled<Scenery>::All();
    // A copy, because collecting may disable scenery that fails to load and so change the enabled
    // list. The next update then sees a different list and redraws.
    const std::vector<Handle<Scenery>> scenery(enabled.begin(), enabled.end());
    if (scenery.empty()) {
        return std::nullopt;
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const glm::ivec2 size(std::min(SceneryMapSize(), largest));
    const bool resized = !_sceneryMap || _sceneryMap->Size() != size;
    if (resized) {
        _sceneryMap.emplace(Framebuffer::Kind::Shadow, size);
    }

    // The angle is measured from the sun last drawn, not last seen, so slow movement adds up: at
    // 0.3 degrees a call, the fourth call redraws. A new map has no contents yet, hence `resized`.
    if (resized || scenery != _sceneryDrawn || Angle(toSun, _sunDrawn) > SunStepDegrees) {
        const Quat sunRotation = LookRotation(-toSun);
        const auto inSunAxes = [&](const Scenery& each) {
            return each.shadowedArea.Transformed(glm::mat4_cast(Inverse(sunRotation)) *
                                                 each.Object().LocalToWorld());
        };
        // Starts from a real area, so the box does not take in the origin needlessly; the early
        // return ensures there is one.
        Bounds box = inSunAxes(*scenery.front());
        for (const Handle<Scenery>& each : scenery) {
            box.Encapsulate(inSunAxes(*each));
        }
        // Takes all layers because the map outlives this call and may serve views with other
        // masks.
        const View sunView = SunView(sunRotation, box, LayerMask::All());
        _casters.clear();
        CollectScenery(sunView, _casters);
        // What lies outside the area is lit: it does not cast, and the map's rim stays empty.
        std::erase_if(_casters, [&](const DrawItem& item) {
            return IsGround(item) ||
                   std::ranges::none_of(scenery, [&](const Handle<Scenery>& each) {
                       return each->shadowedArea.Contains(
                           each->Object().InverseTransformPoint(item.bounds.Center()));
                   });
        });
        DrawCasters(*_sceneryMap, sunView);
        // Kept with the map, since it must match the sun that the map was drawn with, even after
        // the sun has moved on by less than a step.
        _sceneryMatrix = LookupMatrix(sunView);
        _sceneryDrawn = scenery;
        _sunDrawn = toSun;
    }
    BindMap(SceneryShadowUnit, *_sceneryMap);
    return _sceneryMatrix;
}

void ShadowMaps::UpdateMoving(const View& view, Vec3 toSun, ShadowLookup& lookup) {
    const Quat sunRotation = LookRotation(-toSun);
    // The centre lies 10.8 metres ahead of the eye, so more of the map is spent on what is in view
    // than on what is behind.
    const Vec3 focus = view.position + view.rotation * axis::Forward * (MovingMapMetres * 0.3f);
    // Moving the map by whole texels keeps the shadows' edges from crawling.
    constexpr float Texel = MovingMapMetres / MovingMapSize;
    // A texel is about 0.035 metres, so a coordinate of 1 in the sun's axes becomes 28 texels, or
    // 0.984.
    const Vec3 center = glm::round(Inverse(sunRotation) * focus / Texel) * Texel;
    const Vec3 size(MovingMapMetres, MovingMapMetres, MovingMapDepth * 2.0f);
    const View sunView = SunView(sunRotation, Bounds::FromCenter(center, size), view.layers);

    _casters.clear();
    for (Renderer* renderer : Enabled<Renderer>::Snapshot()) {
        if (renderer->castsShadow) {
            CollectRenderer(*renderer, sunView, _casters);
        }
    }
    const auto reachOf = [toSun](const DrawItem& item) {
        const float height = Clamp(item.bounds.max.y, 3.0f, MovingMapDepth);
        // Sweeps the box down by its clamped height along the light: a top at 10 falls 10 metres.
        // The floor of 0.2 stops a low sun from stretching the reach without limit.
        const Vec3 fall = -toSun * height / std::max(toSun.y, 0.2f);
        Bounds reach = item.bounds;
        reach.Encapsulate(Bounds{item.bounds.min + fall, item.bounds.max + fall});
        return reach;
    };
    std::erase_if(_casters, [&](const DrawItem& item) {
        // Tests the swept box, so a caster outside the picture stays if its shadow may fall into
        // it.
        return item.material->blend != BlendMode::Opaque || !view.Sees(reachOf(item));
    });
    // Leaves `moving` unset, so the old contents of the map are not offered for lookup.
    if (_casters.empty()) {
        return;
    }

    lookup.movingReach = reachOf(_casters.front());
    for (const DrawItem& item : _casters) {
        lookup.movingReach.Encapsulate(reachOf(item));
    }
    if (!_movingMap) {
        _movingMap.emplace(Framebuffer::Kind::Shadow, glm::ivec2(MovingMapSize));
    }
    DrawCasters(*_movingMap, sunView);
    BindMap(MovingShadowUnit, *_movingMap);
    lookup.moving = LookupMatrix(sunView);
}

void ShadowMaps::DrawCasters(Framebuffer& map, const View& sunView) {
    map.Bind();
    _painter.Begin(sunView);
    // Set here because an upside-down shot leaves the opposite winding behind.
    glFrontFace(GL_CW);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes depths away from the sun, more on steep slopes, so that lit surfaces do not shadow
    // themselves. It is switched off below, or it would shift the scene's depths too.
    glPolygonOffset(1.6f, 3.0f);
    for (const DrawItem& item : _casters) {
        // Needed for scenery, whose list still holds blended items; the moving casters have
        // already been filtered.
        if (item.material->blend == BlendMode::Opaque) {
            _painter.DrawDepth(item);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

} // namespace korvath::gl
