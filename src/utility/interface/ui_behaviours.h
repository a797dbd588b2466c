#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace korvath {

class RectTransform;

/// Pins one rectangle to the border of another, at an angle clockwise from the top.
class RectTransformJoint final : public Component {
public:
    float defaultAngle = 0.0f;
    bool rotateConnected = false;
    bool lookFromCenter = false; ///< The angle points at the centre of the screen.
    Handle<RectTransform> anchor;
    Handle<RectTransform> connectedRect;
    float angle = 0.0f;

    void Init();
    void CalculateAngle();
    void Connect() const;
    void UpdateAngle(float newAngle) { angle = defaultAngle + newAngle; }

private:
    void OnUpdate() override;
};

/// Shows a canvas that stands in the world through the main camera, and keeps it facing that way.
class UILookAtCamera final : public Component {
    void OnCreate() override;
    void OnLateUpdate() override;
};

/// A demonstration of `StyledText`.
class StyledTextExample final : public Component {
public:
    std::string currentText;
    Color clr;
    bool setSize = false;
    int size = 0;
    bool italic = false;
    bool bold = false;

    void ShowTextInConsole() const;
};

/// Marks a camera that screenshots are meant to be taken from.
class CameraScreenshooter final : public Component {};

} // namespace korvath
