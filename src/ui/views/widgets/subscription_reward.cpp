/*
 * Shows whether a reward can be collected and, if not, the time left. A command from the model
 * starts a loop that asks the model to update itself and then prints the remaining time.
 */
#include "ui/views/widgets/subscription_reward.h"

#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {

std::string FormatCountdown(TimeSpan timeLeft) {
    // Each part keeps its own sign, so a time just past reads "00:00:-03" until it is renewed.
    const auto part = [](std::int64_t value) {
        return fmt::format("{}{:02}", value < 0 ? "-" : "", value < 0 ? -value : value);
    };
    // Hours come from the whole span and are not wrapped at 24. The division truncates towards
    // zero, so minus three seconds gives 0 hours and prints "00". The width of two is a minimum:
    // 100 hours print as "100".
    return fmt::format("{}:{}:{}", part(timeLeft.ticks / TimeSpan::TicksPerHour),
                       part(timeLeft.Minutes()), part(timeLeft.Seconds()));
}

void MainScreenSubscriptionRewardView::OnBind() {
    Wire(_button, ViewModel().Click);
    // Restarting through the one handle keeps a repeated command from leaving two loops running.
    Disposables += ViewModel().StartTimer.Subscribe([this] { Restart(_ticking, Tick()); });
}

void MainScreenSubscriptionRewardView::SetReady(bool ready) const {
    _canvasGroup->alpha = ready ? 1.0f : 0.4f;
    _collectRoot->SetActive(ready);
    _timerRoot->SetActive(!ready);
}

// The update runs before the time is read, so the label shows the refreshed value, and the first
// pass does so without waiting.
Routine MainScreenSubscriptionRewardView::Tick() {
    while (true) {
        ViewModel().UpdateTimer.Execute();
        _timer->SetText(FormatCountdown(ViewModel().TimeLeft.Value()));
        co_await RealSeconds(1.0f);
    }
}

KORVATH_DESCRIBE(MainScreenSubscriptionRewardViewModel) {
    Bindings(type).Data("IsActive", &Self::IsActive).Data("IsReady", &Self::IsReady);
}

KORVATH_DESCRIBE(MainScreenSubscriptionRewardView) {
    type.Field("timer", &Self::_timer)
        .Field("button", &Self::_button)
        .Field("canvasGroup", &Self::_canvasGroup)
        .Field("collectRoot", &Self::_collectRoot)
        .Field("timerRoot", &Self::_timerRoot)
        .Setter("IsActive", [](Self& self, bool active) { self.Object().SetActive(active); })
        .Setter("IsReady", &Self::SetReady);
}

} // namespace korvath
