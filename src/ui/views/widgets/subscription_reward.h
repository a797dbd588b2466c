#pragma once

#include "engine/core/date_time.h"
#include "ui/bindings/view_base.h"

namespace korvath {

class CanvasGroup;
class TextLabel;

/// "26:05:09": whole hours, however many, then minutes and seconds.
/// A negative span shows negative parts.
std::string FormatCountdown(TimeSpan timeLeft);

struct MainScreenSubscriptionRewardViewModel final : ComponentViewModelBase {
    ReactiveProperty<TimeSpan> TimeLeft;
    ReactiveProperty<bool> IsActive;
    ReactiveProperty<bool> IsReady;
    /// From now until it is hidden, the view executes `UpdateTimer` once every real second.
    ActionCommand StartTimer;
    ActionCommand UpdateTimer;
    ActionCommand Click;
};

/// The button of the premium daily reward, with the time until it can be collected.
class MainScreenSubscriptionRewardView final
    : public ComponentViewBase<MainScreenSubscriptionRewardViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void SetReady(bool ready) const;
    Routine Tick();

    Handle<TextLabel> _timer;
    Handle<Button> _button;
    Handle<CanvasGroup> _canvasGroup;
    Handle<SceneObject> _collectRoot;
    Handle<SceneObject> _timerRoot;
    RoutineHandle _ticking;
};

} // namespace korvath
