#include "ui/mediators/view_mediator.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "services/view_tracking/view_navigation_tracking.h"

namespace korvath {

void IViewMediator::ListenTo(IWindowViewModelBase& model) {
    model.TryShow.AddListener(this, &IViewMediator::Enable);
    model.Hide.AddListener(this, &IViewMediator::Disable);
}

void ViewNavigationTrackingMediator::Enable() {
    _tracking.ShowView(ReadableName(typeid(*this)));
}

void ViewNavigationTrackingMediator::Disable() {
    _tracking.HideView(ReadableName(typeid(*this)));
}

void TimeStop::Begin() {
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
