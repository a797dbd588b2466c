#pragma once

#include "engine/canvas/canvas_element.h"

namespace korvath {

/// Something with a colour that is drawn in its object's rectangle.
class Graphic : public CanvasElement {
public:
    Color color;
    /// Keeps the pointer from whatever lies behind. Controls do that without it.
    bool blocksPointer = false;

    void Draw(DrawList2D& list, const CanvasPaint& paint, const Rect& area) final;

protected:
    /// The list is ready for shapes in the object's space; `paint.tint` is still to be applied.
    virtual void DrawShape(DrawList2D& list, const CanvasPaint& paint, const Rect& area) = 0;
    /// The shape in one flat colour, blurred by `softness` where it can be.
    virtual void DrawSilhouette(DrawList2D& list, const Rect& area, Color flat, float softness) = 0;
};

/// A drop shadow, or with no offset a glow, under the graphics of its object.
class UiShadow final : public Component {
public:
    Color color{0.0f, 0.0f, 0.0f, 0.4f};
    Vec2 offset{0.0f, -4.0f};
    float softness = 4.0f; ///< Canvas units.
};

} // namespace korvath
