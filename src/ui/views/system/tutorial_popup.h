#pragma once

#include "ui/bindings/view_base.h"

namespace korvath {

class PropertyAnimation;

/// The side of its target on which the arrow stands.
enum class TutorialArrowPosition {
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

struct TutorialArrowViewModel final : ComponentViewModelBase {
    ReactiveProperty<bool> IsVisible;
    NotifyCommand<Handle<SceneObject>, TutorialArrowPosition> SnapToObject;
};

struct TutorialPopupViewModel final : PopupViewModelBase {
    TutorialArrowViewModel Arrow;
};

/// A bobbing arrow beside the control that the player is to touch. Unturned, it points right.
class TutorialArrowView final : public ComponentViewBase<TutorialArrowViewModel> {
private:
    KORVATH_REFLECTED;

    void SetVisible(bool visible) const;
    void SnapToObject(Handle<SceneObject> target, TutorialArrowPosition arrowPosition) const;

    Handle<SceneObject> _arrow;
    Handle<SceneObject> _arrowImage;
    Handle<PropertyAnimation> _animation;
};

class TutorialPopupView final : public PopupViewBase<TutorialPopupViewModel> {
    KORVATH_REFLECTED;

    void OnBind() override { _arrowView->Bind(ViewModel().Arrow); }

    Handle<TutorialArrowView> _arrowView;
};

} // namespace korvath
