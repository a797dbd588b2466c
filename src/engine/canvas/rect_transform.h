#pragma once

#include "engine/canvas/layout/placement.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

namespace korvath {

class DataReader;

/// Gives an object of the interface a rectangle, placed against its parent's. y is up.
///
/// The anchors are fractions of the parent's rectangle; the size is the span between them plus
/// `SizeDelta`. The object's origin is the pivot, so its own scale and rotation work about that
/// point. Moving the object itself is allowed, and changes `AnchoredPosition`. Under a screen
/// canvas, world positions are screen pixels.
///
/// A new one fills its parent. An object without one simply shares its parent's rectangle. A change
/// made through the setters is laid out in the same frame. A layout puts back a child that was
/// moved by hand only when something makes it run again.
class RectTransform final : public Component {
public:
    /// The rectangle of any object of the interface, in the object's own space.
    static Rect RectOf(const SceneObject& object);
    /// The upright box round that rectangle, in world space.
    static Rect WorldRectOf(const SceneObject& object);

    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    /// From the anchors to the pivot.
    Vec2 AnchoredPosition() const;

    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    void SetAnchoredPosition(Vec2 position);
    /// Gives it that size whatever the anchors are.
    void SetSize(UiAxis axis, float size);

    /// The size that it asks of a layout group; 0 leaves the size to its content.
    Vec2 RequestedSize() const { return _requestedSize; }
    /// For layout components; neither changes `RequestedSize`. `start` is measured from the
    /// parent's left or top edge.
    void DriveSize(UiAxis axis, float size);
    void DriveSpan(UiAxis axis, float start, float size);

private:
    KORVATH_REFLECTED;

    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged() override;

    void Read(const Json& json, DataReader& reader);
    void ReadAnchorName(const Json& name);
    Rect ParentRect() const;
    Vec2 AnchorPoint() const;
    /// Moves the object to where the anchors say.
    void Place();
    /// SetAnchoredPosition for a layout that places the object.
    void MoveTo(Vec2 position);
    /// The same, and for all descendants, after a change that may have resized the rectangle.
    void Reshape();
    static void PlaceBelow(const SceneObject& object);
    /// Makes a move of the object itself permanent, before the anchors' meaning changes.
    void KeepOutsideMove();

    Vec2 _anchorMin{0.0f};
    Vec2 _anchorMax{1.0f};
    Vec2 _pivot{0.5f};
    Vec2 _anchoredPosition{0.0f};
    Vec2 _sizeDelta{0.0f};
    Vec2 _requestedSize{0.0f};
    Vec2 _placedAt{0.0f}; ///< The local position last written here.
    Handle<SceneObject> _placedUnder;
};

} // namespace korvath
