#pragma once

#include <functional>

#include "engine/core/geometry.h"
#include "engine/core/subscription.h"
#include "engine/scene/component.h"

namespace korvath {

class RectTransform;

/// The root of a tree of interface objects. It covers the screen, unless it is set in the world.
///
/// A canvas inside another keeps its own rectangle and only changes the order of drawing.
class Canvas final : public Component {
public:
    /// Higher is drawn later, and meets the pointer first.
    int sortingOrder = 0;
    /// It stands in the scene like a flat sign, drawn over it, and takes no pointer.
    bool inWorld = false;
    /// For a canvas in the world: a point's place on screen in pixels, and its depth.
    std::function<Vec3(Vec3)> worldCamera;

    RectTransform& Area() const;
    /// Where it lies on screen.
    Rect PixelRect() const;
    /// Screen pixels to a canvas unit.
    float ScaleFactor() const { return Object().WorldScale().x; }
    /// Nothing when a canvas in the world cannot be seen.
    std::optional<Mat4> WorldToScreen() const;

    /// Follows the screen's size. This happens by itself whenever that changes.
    void FitToScreen();

private:
    void OnEnable() override;
    void OnDisable() override;

    Subscription _screenChanged;
};

/// Scales the canvas of its object so that it is never smaller than the reference size: a wider
/// screen adds width and a taller one height. Without one, a canvas unit is a pixel.
class CanvasScaler final : public Component {
public:
    Vec2 referenceSize{1920.0f, 1080.0f};

    float ScaleFor(Vec2 screenSize) const;
};

} // namespace korvath
