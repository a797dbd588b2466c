/*
 * Turns button signals, when collection is on, into one analytics event per release, carrying the
 * time since that button's press and whether a hold came in between. Each action name has its own
 * record, so buttons held together do not mix.
 */
#include "features/battle_analytics/ui_input_analytic_service.h"

#include "engine/injection/signal_bus.h"
#include "metagame/configuration/game_features_configuration.h"
#include "presentation/input/input_signals.h"
#include "services/analytics/analytics.h"
#include "services/timing/running_time_logger.h"

namespace korvath {

void UiInputAnalyticService::Initialize() {
    _subscription = _signalBus.Subscribe<ButtonInputSignal>(
        [this](const ButtonInputSignal& signal) { HandleInputEvent(signal); });
}

void UiInputAnalyticService::HandleInputEvent(const ButtonInputSignal& signal) {
    if (!_gameFeatures.CollectUiInputAnalytic()) {
        return;
    }
    InputActionState& state = _states[signal.ActionName];
    const int now = RunningTimeLogger::RealtimeSinceStartupMs();
    if (signal.State == ButtonState::PRESS) {
        // A whole new record also clears isHold, so an earlier hold cannot mark this press.
        // Pressed at 1000 and released at 1250, it sends 250 and "Tap".
        state = {.pressMs = now};
    } else if (signal.State == ButtonState::HOLD) {
        state.isHold = true;
    } else if (signal.State == ButtonState::RELEASE) {
        Analytics::SendAppAnalyticsAttributionEvent(
            "ButtonPressed", {{"Name", signal.ActionName},
                              {"Duration", static_cast<float>(now - state.pressMs)},
                              {"ActionType", state.isHold ? "Hold" : "Tap"}});
    }
}

} // namespace korvath
