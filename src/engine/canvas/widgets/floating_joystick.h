#pragma once

#include <optional>

#include "engine/canvas/pointer_handlers.h"
#include "engine/canvas/rect_transform.h"

namespace korvath {

/// A stick that comes to the finger anywhere in its object's rectangle, and returns when let go.
/// It follows one pointer at a time.
class FloatingJoystick final : public Component, public IPressHandler, public IDragHandler {
public:
    Handle<RectTransform> base; ///< A child; half its width is the stick's reach.
    Handle<RectTransform> knob; ///< A child of the base, anchored at its centre.
    float deadZone = 0.1f;      ///< Share of the reach that gives no direction.
    bool isStatic = false;      ///< The base stays at its initial position.

    /// Of length 0 to 1.
    Vec2 Direction() const { return _direction; }
    /// The base's anchored position while nobody touches it.
    void SetInitialPosition(Vec2 position);
    /// Recentres the stick and forgets the finger, even one that is still down.
    void Release();
    bool IsHeld() const { return _pointerId.has_value(); }
    /// Leans the knob as a finger would, to show a direction that comes from elsewhere. Of length
    /// 0 to 1; the stick's own direction does not change.
    void ShowLean(Vec2 lean);

    void OnPointerDown(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer) override;
    void OnDrag(const UiPointer& pointer) override;
    bool HasDragThreshold() const override { return false; }

private:
    void OnDisable() override { Release(); }

    std::optional<Vec2> _initialPosition;
    std::optional<int> _pointerId;
    Vec2 _direction{0.0f};
};

} // namespace korvath
