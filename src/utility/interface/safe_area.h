#pragma once

#include "engine/platform/screen.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

namespace korvath {

class Canvas;
class RectTransform;

/// Anchors a rectangle to the part of the screen that no notch hides, when it is created and
/// whenever the device is turned. The rectangle's own offsets stay.
class SafeAreaFitter : public Component {
public:
    void ApplySafeArea();
    void OrientationChanged();
    void ResolutionChanged();

protected:
    void Begin(Handle<Canvas> canvas);

    Handle<RectTransform> _safeAreaTransform;

private:
    KORVATH_REFLECTED;

    void OnUpdate() override;

    Handle<Canvas> _canvas;
    ScreenOrientation _lastOrientation = ScreenOrientation::Landscape;
    Vec2 _lastResolution{0.0f};
};

/// Sits on a canvas and fits the rectangle that it is given.
class CanvasSafeArea final : public SafeAreaFitter {
    KORVATH_REFLECTED;
    void OnCreate() override;
};

/// Fits its own object's rectangle.
class RectTransformSafeArea final : public SafeAreaFitter {
    void OnCreate() override;
};

class ScreenOrientationUtility {
public:
    static bool IsVertical();
    static Vec2 GetMainGameViewSize();
};

} // namespace korvath
