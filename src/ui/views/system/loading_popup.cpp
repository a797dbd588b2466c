/*
 * Shows a loading screen whose splash image is refitted to the screen and whose bar advances one
 * step at a time. Each UpdateProgress restarts ProgressStep, which waits, slides the bar, waits
 * again and then executes LoadingStepComplete. Show and Hide switch the object at once and call
 * back before they return. The images, offsets and logo size arrive through the setters described
 * at the end.
 */
#include "ui/views/system/loading_popup.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

// Width over height: FitSplash divides a width by it to get a height, and multiplies a height by
// it to get a width.
constexpr float SplashAspect = 1.7777778f;
constexpr float StepSeconds = 0.1f;

RectTransform& RectOf(Handle<Image> image) {
    return *image->Object().Get<RectTransform>();
}

// Relative to the present position, so offsets add up: (0, 10) followed by (0, 5) leaves the
// element 15 higher than it began.
void Shift(RectTransform& rect, Vec2 offset) {
    rect.SetAnchoredPosition(rect.AnchoredPosition() + offset);
}

} // namespace

void LoadingPopupView::OnBind() {
    Disposables +=
        ViewModel().UpdateProgress.Subscribe([this](float value, float before, float after) {
            Restart(_progressRoutine, ProgressStep(value, before, after));
        });
    Disposables += Engine::Get<Screen>().Changed.Subscribe([this] { FitSplash(); });
}

void LoadingPopupView::Show(CompleteAction completeAction) {
    // Fitted here as well as on Changed, so that the splash suits the canvas even if no change has
    // been reported since binding.
    FitSplash();
    Object().SetActive(true);
    if (completeAction) {
        completeAction();
    }
}

void LoadingPopupView::Hide(CompleteAction completeAction) {
    Object().SetActive(false);
    if (completeAction) {
        completeAction();
    }
}

void LoadingPopupView::SetAdditionalLogo(const Sprite& sprite) const {
    // An empty sprite hides the logo's object, so that no blank image is drawn in its place.
    _additionalLogo->Object().SetActive(static_cast<bool>(sprite));
    _additionalLogo->sprite = sprite;
}

void LoadingPopupView::FitSplash() const {
    const Vec2 canvas = RectTransform::RectOf(Object()).Size();
    RectTransform& splash = RectOf(_splash);
    if (Engine::Get<Screen>().Aspect() >= SplashAspect) {
        splash.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        // The width follows the anchors and the height is derived: a canvas of 2000 by 1000 gives
        // a splash 1125 high, which overflows evenly above and below.
        splash.SetSizeDelta({0.0f, canvas.x / SplashAspect});
    } else {
        splash.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        // The narrower case turns this round: a canvas of 1000 by 1000 gives a splash about 1778
        // wide, cut off at both sides.
        splash.SetSizeDelta({canvas.y * SplashAspect, 0.0f});
    }
}

Routine LoadingPopupView::ProgressStep(float value, float delayBefore, float delayAfter) {
    co_await Seconds(delayBefore);
    // Read after the delay, so the slide starts from wherever the bar then stands. If a step
    // towards 0.5 is replaced at 0.3, the next one goes on from 0.3 without a jump.
    const float start = _progressBar->Value();
    co_await CoroutineExtention::StartLerp(StepSeconds, [=, this](float progress) {
        _progressBar->SetValue(Lerp(start, value, progress));
    });
    co_await Seconds(delayAfter);
    ViewModel().LoadingStepComplete.Execute();
}

KORVATH_DESCRIBE(LoadingPopupViewModel) {
    Bindings(type)
        .Data("SplashImage", &Self::SplashImage)
        .Data("LogoImage", &Self::LogoImage)
        .Data("AdditionalLogoImage", &Self::AdditionalLogoImage)
        .Data("LogoOffset", &Self::LogoOffset)
        .Data("ProgressBarOffset", &Self::ProgressBarOffset)
        .Data("AdditionalLogoOffset", &Self::AdditionalLogoOffset)
        .Data("AdditionalLogoSize", &Self::AdditionalLogoSize);
}

KORVATH_DESCRIBE(LoadingPopupView) {
    type.Field("logoRoot", &Self::_logoRoot)
        .Field("progressBarRoot", &Self::_progressBarRoot)
        .Field("splash", &Self::_splash)
        .Field("logo", &Self::_logo)
        .Field("additionalLogo", &Self::_additionalLogo)
        .Field("progressBar", &Self::_progressBar)
        .Setter("SplashImage",
                [](Self& self, const Sprite& sprite) { self._splash->sprite = sprite; })
        .Setter("LogoImage", [](Self& self, const Sprite& sprite) { self._logo->sprite = sprite; })
        .Setter("AdditionalLogoImage", &Self::SetAdditionalLogo)
        .Setter("LogoOffset", [](Self& self, Vec2 offset) { Shift(*self._logoRoot, offset); })
        .Setter("ProgressBarOffset",
                [](Self& self, Vec2 offset) { Shift(*self._progressBarRoot, offset); })
        .Setter("AdditionalLogoOffset",
                [](Self& self, Vec2 offset) { Shift(RectOf(self._additionalLogo), offset); })
        .Setter("AdditionalLogoSize",
                [](Self& self, Vec2 size) { RectOf(self._additionalLogo).SetSizeDelta(size); });
}

} // namespace korvath
