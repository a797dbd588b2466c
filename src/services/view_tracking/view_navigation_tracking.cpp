/*
 * Keeps the names of the open views in a list with the newest last, and remembers the last one for
 * when the list is empty. Current takes no lock itself, so the methods here lock _mutex before
 * calling it.
 */
#include "services/view_tracking/view_navigation_tracking.h"

#include "metagame/core/assert_utils.h"

namespace korvath {

std::string ViewNavigationTrackingService::CurrentViewName() const {
    const std::lock_guard lock(_mutex);
    return Current();
}

std::string ViewNavigationTrackingService::PreviousViewName() const {
    const std::lock_guard lock(_mutex);
    return _previousViewName;
}

void ViewNavigationTrackingService::ShowView(const std::string& viewName) {
    AssertUtils::NotEmpty(viewName, "viewName");
    const std::lock_guard lock(_mutex);
    // Read before the push, after which Current would already be the new view.
    _previousViewName = Current();
    _lastViewName = viewName;
    _viewNames.push_back(viewName);
}

void ViewNavigationTrackingService::HideView(const std::string& viewName) {
    AssertUtils::NotEmpty(viewName, "viewName");
    const std::lock_guard lock(_mutex);
    if (viewName != Current()) {
        return;
    }
    // With A and B open, hiding B leaves A current and B previous.
    _previousViewName = _lastViewName = viewName;
    if (const auto first = std::ranges::find(_viewNames, viewName); first != _viewNames.end()) {
        _viewNames.erase(first);
    }
}

} // namespace korvath
