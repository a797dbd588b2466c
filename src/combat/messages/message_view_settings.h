#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/curve.h"

namespace korvath {

/// The look and motion of one kind of floating combat label. Curves and gradients run over its
/// life.
struct MessageViewSettings {
    Gradient textColor;
    Gradient outlineColor;              ///< Not applied: labels keep the outline of their template.
    std::string messageFormat = "{0}";  ///< "{0}" is the value. It may be the key of a phrase.
    Vec2 lifetime{1.0f};                ///< Seconds, between the two.
    Vec2 size{1.0f};                    ///< Scale, from the first to the second.
    Vec2 rotation{0.0f};                ///< Final turn in degrees, between the two.
    Vec4 moveOffset{0.0f};              ///< Metres: a range along the hit, then a range of height.
    Vec4 moveHorizontalRotations{0.0f}; ///< Two ranges of turn about the vertical; one is chosen.
    Curve sizeCurve;
    Curve moveCurve;
    Curve rotateCurve;
};

} // namespace korvath
