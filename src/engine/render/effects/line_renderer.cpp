/*
 * Builds a camera-facing band from a list of world points and submits it as one mesh. Collect asks
 * the subclass for Path(), then rebuilds _mesh for the given view, so a queued item must be drawn
 * before the next Collect changes it. LineRenderer supplies given points, while TrailRenderer
 * records marks in OnLateUpdate and joins them to the object's present position.
 */
#include "engine/render/effects/line_renderer.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/view.h"

namespace korvath {

KORVATH_DESCRIBE(RibbonRenderer) {
    type.Field("widthMultiplier", &Self::widthMultiplier)
        .Field("widthCurve", &Self::widthCurve)
        .Field("startColor", &Self::startColor)
        .Field("endColor", &Self::endColor);
}

KORVATH_DESCRIBE(LineRenderer) {
    type.Field("points", &Self::points).Field("useWorldSpace", &Self::useWorldSpace);
}

KORVATH_DESCRIBE(TrailRenderer) {
    type.Field("time", &Self::time)
        .Field("minVertexDistance", &Self::minVertexDistance)
        .Field("emitting", &Self::emitting);
}

void RibbonRenderer::Collect(const View& view, std::vector<DrawItem>& items) {
    const std::vector<Vec3> path = Path();
    // A single point has no direction, and `last` would be 0 in the division below.
    if (path.size() < 2) {
        return;
    }
    _mesh.Clear();
    const std::size_t last = path.size() - 1;
    for (std::size_t index = 0; index <= last; ++index) {
        const float along = static_cast<float>(index) / static_cast<float>(last);
        const Vec3 point = path[index];
        // The neighbours on both sides set the direction, so the band bends evenly. At either end
        // the point itself stands in for the missing one.
        const Vec3 direction = path[std::min(index + 1, last)] - path[index > 0 ? index - 1 : 0];
        const float width = widthCurve.keys.empty() ? 1.0f : widthCurve.Evaluate(along);
        const Vec3 side =
            Normalized(Cross(point - view.position, direction)) * width * widthMultiplier * 0.5f;
        const PackedColor color = Pack(Lerp(startColor, endColor, along));
        const std::uint32_t at = _mesh.AddVertex({point + side, axis::Up, color, {along, 0.0f}});
        _mesh.AddVertex({point - side, axis::Up, color, {along, 1.0f}});
        // Vertices come in pairs, so at - 2 and at - 1 are the two sides of the previous point,
        // and this order walks round the quad.
        if (index > 0) {
            _mesh.AddQuad(at - 1, at - 2, at, at + 1);
        }
    }
    if (view.Sees(_mesh.LocalBounds())) {
        items.push_back({&_mesh, &MaterialOfPart(0), _mesh.LocalBounds()});
    }
}

Material RibbonRenderer::DefaultMaterial() const {
    Material material("Unlit", BlendMode::Alpha);
    material.doubleSided = true;
    material.SetTextureId("_MainTex", "@strand");
    return material;
}

std::vector<Vec3> LineRenderer::Path() const {
    std::vector<Vec3> path = points;
    if (!useWorldSpace) {
        for (Vec3& point : path) {
            point = Object().TransformPoint(point);
        }
    }
    return path;
}

void TrailRenderer::OnEnable() {
    RibbonRenderer::OnEnable();
    // Old marks would otherwise draw a band from where the object was disabled to where it is now.
    Clear();
}

void TrailRenderer::OnLateUpdate() {
    while (!_marks.empty() && Time::Now() - _marks.back().time > time) {
        _marks.pop_back();
    }
    const Vec3 position = Object().Position();
    if (emitting &&
        (_marks.empty() || Distance(position, _marks.front().position) >= minVertexDistance)) {
        _marks.push_front({position, Time::Now()});
    }
}

std::vector<Vec3> TrailRenderer::Path() const {
    std::vector<Vec3> path;
    // Fills the gap between the object and its newest mark. A mark made this frame already lies
    // there, and repeating it would give the first point a zero direction.
    if (emitting && !_marks.empty() && _marks.front().position != Object().Position()) {
        path.push_back(Object().Position());
    }
    for (const Mark& mark : _marks) {
        path.push_back(mark.position);
    }
    return path;
}

} // namespace korvath
