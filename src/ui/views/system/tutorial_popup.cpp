/*
 * Places a tutorial arrow at the edge of a target and plays its animation while it is visible.
 * SnapToObject looks up the turn and edge for the requested position in Placements, and SetVisible
 * switches the arrow on or off; neither calls the other.
 */
#include "ui/views/system/tutorial_popup.h"

#include "engine/canvas/rect_transform.h"
#include "engine/property_animation/property_animation.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {
namespace {

// The diagonal entries share the side of Top or Bottom and differ in angle, so those arrows also
// stand at the middle of an edge.
struct ArrowPlacement {
    float degrees;
    Vec2 side;  ///< Half sizes of the target, from its centre.
    float flip; ///< Keeps the picture's top up.
};

/// In the order of TutorialArrowPosition.
constexpr ArrowPlacement Placements[] = {
    {-90.0f, {0, 1}, 1}, {90.0f, {0, -1}, 1},   {0.0f, {-1, 0}, 1},  {180.0f, {1, 0}, -1},
    {-45.0f, {0, 1}, 1}, {-135.0f, {0, 1}, -1}, {45.0f, {0, -1}, 1}, {135.0f, {0, -1}, -1},
};

} // namespace

void TutorialArrowView::SetVisible(bool visible) const {
    // Rewound in both cases, so each showing begins from the start of the animation, which is
    // played only once the arrow is active.
    _animation->Rewind();
    _arrow->SetActive(visible);
    if (visible) {
        _animation->PlayNamed("TutorialArrow");
    }
}

void TutorialArrowView::SnapToObject(Handle<SceneObject> target,
                                     TutorialArrowPosition arrowPosition) const {
    const auto index = static_cast<std::size_t>(arrowPosition);
    // A negative position becomes a huge unsigned index, so this one check covers both ends; the
    // arrow then stays where it was.
    if (index >= std::size(Placements)) {
        return;
    }
    const ArrowPlacement& placement = Placements[index];
    const Rect area = RectTransform::WorldRectOf(*target);
    // For Top, a target centred on (10, 20) and sized 8 by 4 gives (10, 20) + (4, 2) * (0, 1) =
    // (10, 22), the middle of its upper edge. The depth is the target's own.
    _arrow->SetPosition(
        Vec3(area.Center() + area.Size() / 2.0f * placement.side, target->Position().z));
    _arrow->SetLocalEulerAngles({0.0f, 0.0f, placement.degrees});
    _arrowImage->SetLocalScale({-1.0f, placement.flip, 1.0f});
}

KORVATH_ENUM(TutorialArrowPosition, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft,
             BottomRight);

KORVATH_DESCRIBE(TutorialArrowViewModel) {
    Bindings(type).Data("IsVisible", &Self::IsVisible).Command("SnapToObject", &Self::SnapToObject);
}

KORVATH_DESCRIBE(TutorialPopupViewModel) {}

KORVATH_DESCRIBE(TutorialArrowView) {
    type.Field("arrow", &Self::_arrow)
        .Field("arrowImage", &Self::_arrowImage)
        .Field("animation", &Self::_animation)
        .Setter("IsVisible", &Self::SetVisible)
        .Method("SnapToObject", &Self::SnapToObject);
}

KORVATH_DESCRIBE(TutorialPopupView) {
    type.Field("arrowView", &Self::_arrowView);
}

} // namespace korvath
