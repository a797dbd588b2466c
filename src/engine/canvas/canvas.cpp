/*
 * Fits a root canvas to the screen and supplies the matrix from world points to screen pixels. A
 * screen canvas is laid out in pixels already, so its matrix is the identity, while one in the
 * world is projected through its callback. Enabling fits it once straight away, then again at each
 * change of the screen.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/reflection/describe.h"

namespace korvath {

RectTransform& Canvas::Area() const {
    return *Object().GetOrAdd<RectTransform>();
}

Rect Canvas::PixelRect() const {
    return Rect::FromCorners(Vec2(0.0f), Engine::Get<Screen>().Size());
}

std::optional<Mat4> Canvas::WorldToScreen() const {
    if (!inWorld) {
        return Mat4(1.0f);
    }
    const Vec3 origin = worldCamera ? worldCamera(Object().Position()) : Vec3(0.0f);
    const Vec2 size = Area().Size();
    // With no callback the origin's depth is 0, so this also returns before projectedUnit would
    // call it.
    if (origin.z <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return std::nullopt;
    }
    // A sign is small enough for its perspective to be taken as even across it.
    const auto projectedUnit = [&](Vec3 along, float length) {
        const Vec3 end = worldCamera(Object().TransformPoint(along * length));
        return Vec4(Vec2(end - origin) / length, 0.0f, 0.0f);
    };
    // Columns hold pixels per local unit: if the point 100 units to the right lands 50 pixels
    // away, the first is 0.5 long.
    const Mat4 localToScreen(projectedUnit(axis::Right, size.x / 2.0f),
                             projectedUnit(axis::Up, size.y / 2.0f), Vec4(0, 0, 1, 0),
                             Vec4(origin.x, origin.y, 0, 1));
    // Drawing multiplies by each object's LocalToWorld, which this inverse cancels down to its
    // place relative to the canvas.
    return localToScreen * glm::inverse(Object().LocalToWorld());
}

void Canvas::FitToScreen() {
    const Handle<SceneObject> parent = Object().Parent();
    if (inWorld || (parent && parent->GetInParent<Canvas>())) {
        return;
    }
    const Vec2 screen = Engine::Get<Screen>().Size();
    const Handle<CanvasScaler> scaler = Object().Get<CanvasScaler>();
    const float scale = scaler ? scaler->ScaleFor(screen) : 1.0f;
    RectTransform& area = Area();
    area.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    area.SetSizeDelta(screen / scale);
    Object().SetLocalScale(Vec3(scale));
    // The position is the pivot's, so a pivot of 0.5 goes to mid-screen.
    Object().SetPosition(Vec3(screen * area.Pivot(), 0.0f));
}

void Canvas::OnEnable() {
    Engine::Get<CanvasSystem>().Add(*this);
    _screenChanged = Engine::Get<Screen>().Changed.Subscribe([this] { FitToScreen(); });
    FitToScreen();
}

void Canvas::OnDisable() {
    _screenChanged.Reset();
    Engine::Get<CanvasSystem>().Remove(*this);
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    // The smaller ratio lets the whole reference fit: 3840 by 1080 against the default gives
    // min(2, 1) = 1, hence 3840 units of width.
    return std::min(screenSize.x / referenceSize.x, screenSize.y / referenceSize.y);
}

KORVATH_DESCRIBE(Canvas) {
    type.Field("sortingOrder", &Self::sortingOrder).Field("inWorld", &Self::inWorld);
}

KORVATH_DESCRIBE(CanvasScaler) {
    type.Field("referenceSize", &Self::referenceSize);
}

} // namespace korvath
