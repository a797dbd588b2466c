#pragma once

#include "engine/canvas/sprite.h"
#include "ui/bindings/view_base.h"

namespace korvath {

class Gauge;
class Image;
class RectTransform;

struct LoadingPopupViewModel final : PopupViewModelBase {
    ReactiveProperty<Sprite> SplashImage;
    ReactiveProperty<Sprite> LogoImage;
    ReactiveProperty<Sprite> AdditionalLogoImage;
    /// Each new value of an offset is added to where its element is.
    ReactiveProperty<Vec2> LogoOffset;
    ReactiveProperty<Vec2> ProgressBarOffset;
    ReactiveProperty<Vec2> AdditionalLogoOffset;
    ReactiveProperty<Vec2> AdditionalLogoSize;
    /// Raised by the mediator once the bar is full.
    ReactiveProperty<bool> IsLoaded;
    /// The bar's next value, and the seconds to wait before and after moving to it. It replaces a
    /// step in progress, which then never completes.
    NotifyCommand<float, float, float> UpdateProgress;
    ActionCommand LoadingStepComplete;
};

class LoadingPopupView final : public PopupViewBase<LoadingPopupViewModel> {
public:
    void Show(CompleteAction completeAction) override;
    void Hide(CompleteAction completeAction) override;

private:
    KORVATH_REFLECTED;

    void OnBind() override;

    void SetAdditionalLogo(const Sprite& sprite) const;
    /// Makes the splash cover the screen without losing its shape.
    void FitSplash() const;
    Routine ProgressStep(float value, float delayBefore, float delayAfter);

    Handle<RectTransform> _logoRoot;
    Handle<RectTransform> _progressBarRoot;
    Handle<Image> _splash;
    Handle<Image> _logo;
    Handle<Image> _additionalLogo;
    Handle<Gauge> _progressBar;
    RoutineHandle _progressRoutine;
};

} // namespace korvath
