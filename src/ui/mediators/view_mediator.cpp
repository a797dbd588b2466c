/*
 * Ties windows to their mediators and holds the helpers they share: show and hide commands become
 * Enable and Disable, and are reported to tracking. Esc is polled once a frame and turned into a
 * back command, and TimeStop sets the time scale to zero and later lets it go.
 */
#include "ui/mediators/view_mediator.h"

#include "engine/canvas/canvas_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "services/view_tracking/view_navigation_tracking.h"
#include "ui/navigation/ui_navigator.h"

namespace korvath {

void IViewMediator::ListenTo(IWindowViewModelBase& model) {
    model.TryShow.AddListener(this, &IViewMediator::Enable);
    model.Hide.AddListener(this, &IViewMediator::Disable);
}

void ViewNavigationTrackingMediator::Enable() {
    // On a polymorphic object typeid gives the most derived class, so one line here names each
    // mediator correctly.
    _tracking.ShowView(ReadableName(typeid(*this)));
}

void ViewNavigationTrackingMediator::Disable() {
    _tracking.HideView(ReadableName(typeid(*this)));
}

namespace {

/// While the buttons take no presses, as during a purchase, neither does Esc. The window that a
/// press brings back waits for the next one.
bool TakeEscape() {
    return Engine::Get<CanvasSystem>().acceptsPresses &&
           Engine::Get<Input>().TakePress(Key::Escape);
}

} // namespace

Subscription BackOnEscape(IUINavigator& navigator, WindowModel window, ActionCommand& back) {
    return Engine::Current().OnPhase(FramePhase::Tick, [&navigator, window, &back] {
        // The window is compared first, so a window underneath does not use up the press meant for
        // the top one.
        if (navigator.GetLastWindow() == window && TakeEscape()) {
            back.Execute();
        }
    });
}

// Holds the command by reference alone, so the caller must drop the subscription before the
// command goes.
Subscription BackOnEscape(ActionCommand& back) {
    return Engine::Current().OnPhase(FramePhase::Update, [&back] {
        if (TakeEscape()) {
            back.Execute();
        }
    });
}

void TimeStop::Begin() {
    // A second Begin would find the scale already at 0 and, if it kept that, End would restore 0
    // and leave the game stopped.
    if (!_isHolding) {
        _foundScale = Time::Scale();
    }
    _isHolding = true;
    Time::SetScale(0.0f);
}

void TimeStop::End() {
    if (std::exchange(_isHolding, false)) {
        Time::SetScale(_restoresFoundPace ? _foundScale : 1.0f);
    }
}

} // namespace korvath
