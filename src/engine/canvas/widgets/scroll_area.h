#pragma once

#include "engine/canvas/pointer_handlers.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/event.h"

namespace korvath {

/// Lets the player drag or wheel a larger child about inside the object's rectangle. It glides
/// after a flick and springs back from beyond its ends, on real time. Add a `RectMask` to hide what
/// sticks out. Content smaller than the area rests where its pivot says.
class ScrollArea final : public Component, public IDragHandler {
public:
    Handle<RectTransform> content;
    bool horizontal = false;
    bool vertical = false;
    /// Raised with the normalized position in each frame in which the content moved.
    Event<Vec2> Scrolled;

    /// (0, 0) shows the content's bottom left corner and (1, 1) its top right.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(UiAxis axis, float position);
    /// How much larger than the area the content is; 0 where it fits.
    Vec2 Overflow() const;

    void OnBeginDrag(const UiPointer& pointer) override;
    void OnDrag(const UiPointer& pointer) override;
    void OnEndDrag(const UiPointer& /*pointer*/) override { _isDragged = false; }
    void OnScroll(Vec2 notches) override;

private:
    void OnLateUpdate() override;
    void OnDisable() override;

    Vec2 Freedom() const { return Vec2(horizontal, vertical); }
    /// From the area's bottom left corner to the content's.
    Vec2 Offset() const;
    /// The move that would bring the content back within its ends.
    Vec2 Correction() const;
    void MoveBy(Vec2 distance);

    Vec2 _velocity{0.0f};
    Vec2 _lastOffset{0.0f};
    bool _isDragged = false;
};

} // namespace korvath
