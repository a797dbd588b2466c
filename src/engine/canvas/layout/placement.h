#pragma once

#include "engine/core/geometry.h"

namespace korvath {

class Json;

/// A place in a rectangle, as fractions of its size from the bottom left corner. Content writes
/// "center", "left", "top", "bottom-right" and so on, or the two fractions.
struct Alignment {
    Vec2 point{0.5f, 0.5f};

    static Alignment FromJson(const Json& json);
};

/// Room kept free inside a rectangle. Content writes one number, [horizontal, vertical] or
/// [left, top, right, bottom].
struct Insets {
    Vec2 low{0.0f};  ///< Left and bottom.
    Vec2 high{0.0f}; ///< Right and top.

    static Insets FromJson(const Json& json);

    Vec2 Total() const { return low + high; }
    Rect Shrink(const Rect& area) const {
        return Rect::FromCorners(area.Min() + low, area.Max() - high);
    }
};

/// Also the index of a coordinate in a Vec2.
enum UiAxis { HorizontalAxis, VerticalAxis };

} // namespace korvath
