/*
 * Keeps world-space segments until their time runs out and paints them as thin quads over the
 * scene. Box and Sphere break down into calls of Line, the one place that tests `visible`. The
 * Input phase drops expired segments, and the overlay callback projects the rest through the main
 * camera.
 */
#include "engine/render/effects/debug_lines.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/overlays.h"

namespace korvath {

DebugLines::DebugLines() {
    _subscriptions +=
        Engine::Get<Overlays>().DrawOverScene.Subscribe([this](DrawList2D& list) { Draw(list); });
    _subscriptions += Engine::Current().OnPhase(FramePhase::Input, [this] {
        // With `seconds` at 0, `until` is the time of the call, so `<=` drops the segment at the
        // next Input phase even if game time stands still.
        std::erase_if(_segments, [](const Segment& each) { return each.until <= Time::Now(); });
    });
}

void DebugLines::Line(Vec3 from, Vec3 to, Color color, float seconds) {
    if (visible) {
        _segments.push_back({from, to, color, Time::Now() + seconds});
    }
}

void DebugLines::Box(Vec3 center, Vec3 size, Quat rotation, Color color, float seconds) {
    const auto corner = [&](int bits) {
        return center + rotation * ((Vec3(bits & 1, bits >> 1 & 1, bits >> 2) - 0.5f) * size);
    };
    // Bits 1, 2 and 4 pick the far side in x, y and z: 5 is (0.5, -0.5, 0.5) times the size. Going
    // from a clear bit to a set one yields the 12 edges once each.
    for (int bits = 0; bits < 8; ++bits) {
        for (const int bit : {1, 2, 4}) {
            if ((bits & bit) == 0) {
                Line(corner(bits), corner(bits | bit), color, seconds);
            }
        }
    }
}

void DebugLines::Sphere(Vec3 center, float radius, Color color, float seconds) {
    constexpr float Step = 15.0f;
    for (const Vec3& pole : {axis::Right, axis::Up, axis::Forward}) {
        // Shifting the components gives an axis at right angles to the pole: (1, 0, 0) becomes (0,
        // 0, 1).
        const Vec3 spoke = Vec3(pole.y, pole.z, pole.x) * radius;
        for (float angle = 0.0f; angle < 360.0f; angle += Step) {
            Line(center + AngleAxis(angle, pole) * spoke,
                 center + AngleAxis(angle + Step, pole) * spoke, color, seconds);
        }
    }
}

void DebugLines::Draw(DrawList2D& list) const {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) {
        return;
    }
    for (const Segment& segment : _segments) {
        // Only the stretch in front of the camera can be projected.
        const float fromDepth = camera->WorldToViewportPoint(segment.from).z;
        const float toDepth = camera->WorldToViewportPoint(segment.to).z;
        if (std::max(fromDepth, toDepth) < camera->nearClip) {
            continue;
        }
        // Stands in for an end that is nearer than the near plane: depths -1 and 3 with nearClip
        // 0.5 cut at 1.5 / 4 = 0.375. With equal depths neither end uses it.
        const Vec3 cut =
            Lerp(segment.from, segment.to, InverseLerp(fromDepth, toDepth, camera->nearClip));
        const Vec2 from(
            camera->WorldToScreenPoint(fromDepth < camera->nearClip ? cut : segment.from));
        const Vec2 to(camera->WorldToScreenPoint(toDepth < camera->nearClip ? cut : segment.to));
        const Vec2 side = Normalized(Vec2(from.y - to.y, to.x - from.x));
        list.AddQuad({{{from - side, {}, segment.color},
                       {from + side, {}, segment.color},
                       {to + side, {}, segment.color},
                       {to - side, {}, segment.color}}});
    }
}

} // namespace korvath
