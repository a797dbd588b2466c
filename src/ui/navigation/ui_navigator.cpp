/*
 * Keeps the open windows as a stack whose last entry is the one in front, and moves between them
 * by running their Hide and TryShow commands. Show pushes a window and Back pops one; both then
 * look up the pair of windows in the configured transitions to bring overlays in or out.
 */
#include "ui/navigation/ui_navigator.h"

#include "engine/reflection/type_info.h"

namespace korvath {
namespace {

const std::string& ClassOf(const IWindowViewModelBase& model) {
    return TypeInfo::Of(typeid(model)).Name();
}

} // namespace

void WindowTransitionAction::Execute(IWindowProvider& windowProvider) const {
    // An unknown name is skipped here, whereas GetWindowByName throws for one.
    if (const TypeInfo* type = TypeInfo::Find(_window)) {
        const WindowModel model = Get(windowProvider, type->Id());
        (_action == WindowActionType::Hide ? model->Hide : model->TryShow).Execute();
    }
}

WindowModel PopupTransitionAction::Get(IWindowProvider& windowProvider,
                                       const std::type_info& type) const {
    return windowProvider.Popups().GetByType(type, true);
}

WindowModel ScreenTransitionAction::Get(IWindowProvider& windowProvider,
                                        const std::type_info& type) const {
    return windowProvider.Screens().GetByType(type);
}

bool WindowTransition::Equal(const IWindowViewModelBase* from,
                             const IWindowViewModelBase* to) const {
    // The first window shown has no predecessor, so `from` is null and no transition matches.
    return from && to && ClassOf(*from) == From && ClassOf(*to) == To;
}

void UINavigator::Show(WindowModel model, CompleteAction onCompleteAction) {
    const WindowModel current = GetLastWindow();
    // Showing the front window again does nothing, and the completion callback is not called.
    if (current == model) {
        return;
    }
    if (current) {
        current->Hide.Execute();
    }
    TryExecuteTransitionActions(current, model);
    // Clearing comes before the push, so the anchor becomes the bottom entry: with main screen and
    // battle open, showing the fade leaves the fade alone.
    if (std::ranges::count(_config.AnchorViews, ClassOf(*model)) > 0) {
        ClearHistory();
    }
    _viewsHistory.push_back(model);
    model->TryShow.Execute(std::move(onCompleteAction));
    OnShowScreen.Invoke(*model);
}

void UINavigator::Back(CompleteAction onCompleteAction) {
    // The bottom window has nothing to return to, so it stays and the callback is not called.
    if (_viewsHistory.size() < 2) {
        return;
    }
    // A copy, not a reference: the entry is popped next, while the model is still needed below.
    const WindowModel current = _viewsHistory.back();
    _viewsHistory.pop_back();
    current->Hide.Execute();
    OnHideScreen.Invoke(*current);

    const WindowModel next = GetLastWindow();
    next->TryShow.Execute(std::move(onCompleteAction));
    OnShowScreen.Invoke(*next);
    // Overlays change after the next window is asked to show; in Show they change before.
    TryExecuteTransitionActions(current, next);
}

WindowModel UINavigator::GetLastWindow() const {
    return _viewsHistory.empty() ? nullptr : _viewsHistory.back();
}

void UINavigator::TryExecuteTransitionActions(const WindowModel& from,
                                              const WindowModel& to) const {
    for (const auto& [transition, actions] : _config.TransitionActions) {
        if (transition.Equal(from.get(), to.get())) {
            for (const auto& action : actions) {
                action->Execute(_windowProvider);
            }
            // The first matching transition wins, so a later one for the same pair would never
            // run.
            return;
        }
    }
}

} // namespace korvath
