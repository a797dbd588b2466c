/*
 * Keeps interface objects placed and turned from frame to frame, and logs a sample of styled text.
 * The joint works in two steps, first settling `angle` and then placing the connected rectangle by
 * it, and repeats both on each update while its two handles are set. The camera follower gives its
 * canvas a projection once, then copies the main camera's rotation in the late update.
 */
#include "utility/interface/ui_behaviours.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "utility/interface/ui_utility.h"
#include "utility/math/math_utilities.h"

namespace korvath {

void RectTransformJoint::Init() {
    // The angle comes first because Connect reads it. Both handles must be set by now: OnUpdate
    // checks them, but a direct caller has to do so itself.
    CalculateAngle();
    Connect();
}

void RectTransformJoint::OnUpdate() {
    if (anchor && connectedRect) {
        Init();
    }
}

void RectTransformJoint::CalculateAngle() {
    if (lookFromCenter) {
        // With `lookFromCenter` off, `angle` stays as it was last set and `defaultAngle` is not
        // added.
        const Vec2 centre = glm::floor(Engine::Get<Screen>().Size() / 2.0f);
        const Vec3 toCentre = Normalized(Vec3(centre, 0.0f) - anchor->Object().Position());
        // x goes before y so that zero is straight up and the angle grows towards +x: (0, 1) gives
        // 0, (1, 0) gives 90 and (-1, 0) gives -90.
        UpdateAngle(std::atan2(toCentre.x, toCentre.y) * RadiansToDegrees);
    }
}

void RectTransformJoint::Connect() const {
    const Vec3 onBorder(Vector2Utility::GetPointOnRect(anchor->LocalRect(), angle), 0.0f);
    SceneObject& connected = connectedRect->Object();
    // The border point is in the anchor's own space, so it is turned by the anchor's rotation
    // before the position is added.
    connected.SetPosition(anchor->Object().Position() + anchor->Object().Rotation() * onBorder);
    if (rotateConnected) {
        connected.SetRotation(AngleAxis(360.0f - angle, axis::Forward));
    }
}

void UILookAtCamera::OnCreate() {
    // The main camera is looked up on each call, so the canvas follows a change of camera. With
    // none, each point maps to zero.
    Object().Get<Canvas>()->worldCamera = [](Vec3 point) {
        const Handle<Camera> camera = Camera::Main();
        return camera ? camera->WorldToScreenPoint(point) : Vec3(0.0f);
    };
}

void UILookAtCamera::OnLateUpdate() {
    if (const Handle<Camera> camera = Camera::Main()) {
        Object().SetRotation(camera->Object().Rotation());
    }
}

void StyledTextExample::ShowTextInConsole() const {
    std::string text = StyledText::SetColor(currentText, clr);
    text = setSize ? StyledText::SetSize(text, size) : text;
    text = italic ? StyledText::Italic(text) : text;
    Log::Info(bold ? StyledText::Bold(text) : text);
}

KORVATH_DESCRIBE(RectTransformJoint) {
    type.Field("defaultAngle", &Self::defaultAngle)
        .Field("rotateConnected", &Self::rotateConnected)
        .Field("lookFromCenter", &Self::lookFromCenter)
        .Field("anchor", &Self::anchor)
        .Field("connectedRect", &Self::connectedRect)
        .Field("angle", &Self::angle);
}

KORVATH_DESCRIBE(UILookAtCamera) {}
KORVATH_DESCRIBE(CameraScreenshooter) {}

KORVATH_DESCRIBE(StyledTextExample) {
    type.Field("currentText", &Self::currentText)
        .Field("clr", &Self::clr)
        .Field("setSize", &Self::setSize)
        .Field("size", &Self::size)
        .Field("italic", &Self::italic)
        .Field("bold", &Self::bold)
        .Method("ShowTextInConsole", &Self::ShowTextInConsole);
}

} // namespace korvath
