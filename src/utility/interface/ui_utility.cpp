/*
 * Gathers stateless helpers for layout, canvas coordinates, rich text and sibling order. The one
 * thing remembered between calls is the screen centre. The text helpers return new strings and can
 * be nested, each call wrapping the tags of the one before.
 */
#include "utility/interface/ui_utility.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace korvath {
namespace {

struct RememberedScreenCenter {
    // Worked out once, when the engine makes this object, so a later change of screen size does
    // not reach it.
    Vec2 value = Engine::Get<Screen>().Size() / 2.0f;
};

} // namespace

Vec2 UIUtils::ScreenCenter() {
    return Engine::Get<RememberedScreenCenter>().value;
}

Vec3 UIUtils::GetCenterPosition(const RectTransform& rect) {
    return rect.Object().Position() + Vec3(rect.SizeDelta() / 2.0f, 0.0f);
}

void UIUtils::Redraw(LayoutGroup& group) {
    // The group is left enabled afterwards, even if it was disabled before the call.
    group.SetEnabled(true);
    Engine::Get<CanvasSystem>().UpdateLayouts();
}

void UiUtility::RefreshLayoutGroup(LayoutGroup& item) {
    UIUtils::Redraw(item);
    item.Arrange(HorizontalAxis);
    item.Arrange(VerticalAxis);
}

Vec3 UiUtility::WorldToUISpace(Handle<Canvas> parentCanvas, Vec3 worldPos, Handle<Camera> cam) {
    if (!cam || !parentCanvas) {
        // The z of 0 sets this answer apart, since a real conversion gives 1 or -1.
        return {1500.0f, 2000.0f, 0.0f};
    }
    const Vec3 onScreen = cam->WorldToScreenPoint(worldPos);
    // Undoes the canvas's own mapping to the screen. A canvas without one gets the identity, so a
    // screen point of (100, 50) comes back as (100, 50).
    const Mat4 fromScreen = glm::inverse(parentCanvas->WorldToScreen().value_or(Mat4(1.0f)));
    return {Vec2(fromScreen * Vec4(onScreen.x, onScreen.y, 0.0f, 1.0f)),
            onScreen.z > 0.0f ? 1.0f : -1.0f};
}

std::string StyledText::SetColor(std::string_view str, Color clr) {
    // Seven characters keep the '#' and six colour digits: "#ff8000ff" becomes "#ff8000", then
    // "#FF8000".
    std::string hex = clr.ToHex().substr(0, 7);
    std::ranges::transform(hex, hex.begin(), [](char digit) { return char(std::toupper(digit)); });
    return fmt::format("<color={}>{}</color>", hex, str);
}

std::string StyledText::SetSize(std::string_view str, int size) {
    return fmt::format("<size={}>{}</size>", size, str);
}

std::string StyledText::Italic(std::string_view str) {
    return fmt::format("<i>{}</i>", str);
}

std::string StyledText::Bold(std::string_view str) {
    return fmt::format("<b>{}</b>", str);
}

void SceneObjectsUtility::UpOnHierarchy(SceneObject& obj) {
    obj.SetSiblingIndex(std::numeric_limits<int>::max());
}

void SceneObjectsUtility::UnderTargetOnHierarchy(SceneObject& obj, const SceneObject& target) {
    obj.SetSiblingIndex(std::max(target.SiblingIndex() - 1, 0));
}

SceneObject& SceneObjectsUtility::Clear(SceneObject& parent) {
    // Destruction waits for the end of the frame, so the list can be walked here, and the returned
    // parent still has its old children until then.
    for (const Handle<SceneObject>& child : parent.Children()) {
        child->Destroy();
    }
    return parent;
}

} // namespace korvath
