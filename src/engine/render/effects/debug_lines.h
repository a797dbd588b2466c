#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/subscription.h"

namespace korvath {

class DrawList2D;

/// Thin lines over the scene, for looking into the game's geometry: `Engine::Get<DebugLines>()`.
/// Each shows in this frame and for `seconds` of game time after it.
class DebugLines {
public:
    DebugLines();

    void Line(Vec3 from, Vec3 to, Color color, float seconds = 0.0f);
    void Box(Vec3 center, Vec3 size, Quat rotation, Color color, float seconds = 0.0f);
    void Sphere(Vec3 center, float radius, Color color, float seconds = 0.0f);

    /// Lines are dropped while this is off, so that a player never sees them.
    bool visible = false;

private:
    struct Segment {
        Vec3 from;
        Vec3 to;
        Color color;
        double until;
    };

    void Draw(DrawList2D& list) const;

    std::vector<Segment> _segments;
    Subscriptions _subscriptions;
};

} // namespace korvath
