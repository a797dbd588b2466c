#pragma once

#include <optional>

#include "engine/canvas/pointer_handlers.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

namespace korvath {

class FloatingJoystick;
class RotationJoystick;

/// The reach of the floating stick round its base. A finger that goes down there takes the stick,
/// which comes to it; so does the mouse when the game is played by touch. Played with the keys,
/// the mouse turns the camera from there as from anywhere else, and takes the stick only on its
/// drawn base, which lies over this area.
class StickArea final : public Component, public IPressHandler, public IDragHandler {
public:
    Handle<FloatingJoystick> stick;
    Handle<RotationJoystick> cameraPad;

    void OnPointerDown(const UiPointer& pointer) override;
    void OnDrag(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer) override;
    bool HasDragThreshold() const override { return false; }

private:
    KORVATH_REFLECTED;

    void OnDisable() override { _pointerId.reset(); }
    /// The one that took the pointer now down here.
    IPressHandler* Taker(int pointerId) const;

    std::optional<int> _pointerId;
    bool _turnsTheCamera = false;
};

} // namespace korvath
