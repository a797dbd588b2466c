#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace korvath {

class DrawList2D;

/// What an object inherits from those above it when it is drawn.
struct CanvasPaint {
    Mat4 worldToScreen{1.0f};
    Color tint;
    float grayscale = 0.0f;
    std::optional<Rect> clip; ///< In screen pixels.

    /// Scales what is drawn about a point of the world, and then shifts it.
    void Displace(Vec2 centre, float scale, Vec2 shift = Vec2(0.0f));
    /// Narrows the clip to an area of an object.
    void ClipTo(const SceneObject& object, const Rect& area);
    /// Readies the list for shapes in the object's own space.
    void ApplyTo(DrawList2D& list, const SceneObject& object) const;
};

/// A component that takes part in drawing a canvas. Objects are drawn parents first, then children
/// in order; the elements of one object in the order they were added.
class CanvasElement : public Component {
public:
    /// Changes how the object and everything below it look.
    virtual void Affect(CanvasPaint& /*paint*/) const {}
    /// `area` is the object's rectangle.
    virtual void Draw(DrawList2D& /*list*/, const CanvasPaint& /*paint*/, const Rect& /*area*/) {}
};

/// Fades, and switches off the controls of, an object and everything below it.
class CanvasGroup final : public CanvasElement {
public:
    float alpha = 1.0f;
    float grayscale = 0.0f;
    bool interactable = true;  ///< When off, controls still stop the pointer but do nothing.
    bool blocksPointer = true; ///< When off, the pointer passes through.

    void Affect(CanvasPaint& paint) const override;
};

/// Hides, and keeps the pointer from, whatever lies outside the object's rectangle.
class RectMask final : public CanvasElement {
public:
    void Affect(CanvasPaint& paint) const override;
};

/// Eases an object into view each time it is activated, on real time. Only the picture moves:
/// layout and the pointer see the object where it will come to rest.
class AppearEffect final : public CanvasElement {
public:
    float duration = 0.22f;
    float delay = 0.0f;
    float scale = 1.0f; ///< At the start.
    Vec2 offset{0.0f};  ///< At the start, in canvas units.

    void Affect(CanvasPaint& paint) const override;

private:
    void OnEnable() override;

    double _enabledAt = 0.0;
};

} // namespace korvath
