/*
 * Fits a rectangle's anchors to the safe area of the screen. A derived class finds its canvas in
 * OnCreate and calls Begin, which makes the first fit; from then on OnUpdate compares the screen
 * with the last recorded state and fits again when the orientation differs.
 */
#include "utility/interface/safe_area.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"

namespace korvath {

void SafeAreaFitter::Begin(Handle<Canvas> canvas) {
    _canvas = canvas;
    OrientationChanged();
}

void SafeAreaFitter::ApplySafeArea() {
    if (_safeAreaTransform) {
        const Rect safe = Engine::Get<Screen>().SafeArea();
        const Vec2 pixels = _canvas->PixelRect().Size();
        // Anchors are fractions of the canvas: a safe area from 100 to 1900 on a height of 2000
        // gives 0.05 to 0.95.
        _safeAreaTransform->SetAnchors(safe.Min() / pixels, safe.Max() / pixels);
    }
}

void SafeAreaFitter::OrientationChanged() {
    _lastOrientation = Engine::Get<Screen>().Orientation();
    // Recording the size here keeps OnUpdate from handling the same turn again as a change of
    // size.
    ResolutionChanged();
    ApplySafeArea();
}

void SafeAreaFitter::ResolutionChanged() {
    _lastResolution = Engine::Get<Screen>().Size();
}

void SafeAreaFitter::OnUpdate() {
    const Screen& screen = Engine::Get<Screen>();
    if (screen.Orientation() != _lastOrientation) {
        OrientationChanged();
    }
    if (screen.Size() != _lastResolution) {
        ResolutionChanged();
    }
}

void CanvasSafeArea::OnCreate() {
    Begin(Object().Get<Canvas>());
}

void RectTransformSafeArea::OnCreate() {
    // Must come before Begin, whose first fit does nothing without a rectangle.
    _safeAreaTransform = Object().GetOrAdd<RectTransform>();
    Begin(Object().GetInParent<Canvas>());
}

bool ScreenOrientationUtility::IsVertical() {
    return Engine::Get<Screen>().Orientation() == ScreenOrientation::Portrait;
}

Vec2 ScreenOrientationUtility::GetMainGameViewSize() {
    return Engine::Get<Screen>().Size();
}

KORVATH_DESCRIBE(CanvasSafeArea) {
    type.Field("safeAreaTransform", &Self::_safeAreaTransform);
}

KORVATH_DESCRIBE(RectTransformSafeArea) {}

} // namespace korvath
