#pragma once

#include <string>
#include <vector>

#include "ui/navigation/window_providers.h"

namespace korvath {

enum class WindowActionType { Show, Hide };

class ITransitionAction {
public:
    virtual ~ITransitionAction() = default;
    virtual void Execute(IWindowProvider& windowProvider) const = 0;
};

/// Asks a window's mediator to show it, or hides it outright. Windows are named by the class of
/// their view model; a name that no class has is passed over.
class WindowTransitionAction : public ITransitionAction {
public:
    WindowTransitionAction(std::string window, WindowActionType action)
        : _window(std::move(window)), _action(action) {}

    const std::string& Window() const { return _window; }
    WindowActionType Action() const { return _action; }
    void Execute(IWindowProvider& windowProvider) const final;

private:
    virtual WindowModel Get(IWindowProvider& windowProvider, const std::type_info& type) const = 0;

    std::string _window;
    WindowActionType _action;
};

class PopupTransitionAction final : public WindowTransitionAction {
    using WindowTransitionAction::WindowTransitionAction;
    WindowModel Get(IWindowProvider& windowProvider, const std::type_info& type) const override;
};

class ScreenTransitionAction final : public WindowTransitionAction {
    using WindowTransitionAction::WindowTransitionAction;
    WindowModel Get(IWindowProvider& windowProvider, const std::type_info& type) const override;
};

/// A move between two windows, by the exact classes of their view models.
struct WindowTransition {
    std::string From;
    std::string To;

    bool Equal(const IWindowViewModelBase* from, const IWindowViewModelBase* to) const;
};

using TransitionActionList = std::vector<std::shared_ptr<const ITransitionAction>>;

struct NavigatorConfig {
    /// Showing one of these empties the history, so that Back cannot lead behind it.
    std::vector<std::string> AnchorViews;
    std::vector<std::pair<WindowTransition, TransitionActionList>> TransitionActions;
};

/// Switches the main window, remembers the way back, and brings the overlays that go with each
/// move.
class IUINavigator : public virtual Tracked {
public:
    Event<IWindowViewModelBase&> OnShowScreen;
    /// Only for a window that Back closes.
    Event<IWindowViewModelBase&> OnHideScreen;

    /// Hides the current window, runs the rule for the pair and raises the new one's `TryShow`.
    /// Does nothing when `model` is the current window.
    virtual void Show(WindowModel model, CompleteAction onCompleteAction = {}) = 0;
    /// Does nothing with fewer than two windows in the history.
    virtual void Back(CompleteAction onCompleteAction = {}) = 0;
    /// Null while the history is empty.
    virtual WindowModel GetLastWindow() const = 0;

    template <std::derived_from<ScreenViewModelBase> T>
    std::shared_ptr<T> Show(CompleteAction onCompleteAction = {}) {
        const std::shared_ptr<T> model = Windows().GetScreen<T>();
        Show(model, std::move(onCompleteAction));
        return model;
    }
    template <std::derived_from<PopupViewModelBase> T>
    std::shared_ptr<T> Show(bool asSingle = true, CompleteAction onCompleteAction = {}) {
        const std::shared_ptr<T> model = Windows().GetPopup<T>(asSingle);
        Show(model, std::move(onCompleteAction));
        return model;
    }

protected:
    virtual IWindowProvider& Windows() const = 0;
};

/// Keeps its own copy of the rules, so that it may be given a temporary.
class UINavigator final : public IUINavigator {
public:
    UINavigator(const NavigatorConfig& config, IWindowProvider& windowProvider)
        : _config(config), _windowProvider(windowProvider) {}

    using IUINavigator::Show;
    void Show(WindowModel model, CompleteAction onCompleteAction = {}) override;
    void Back(CompleteAction onCompleteAction = {}) override;
    WindowModel GetLastWindow() const override;
    void ClearHistory() { _viewsHistory.clear(); }

private:
    IWindowProvider& Windows() const override { return _windowProvider; }
    void TryExecuteTransitionActions(const WindowModel& from, const WindowModel& to) const;

    const NavigatorConfig _config;
    IWindowProvider& _windowProvider;
    std::vector<WindowModel> _viewsHistory;
};

} // namespace korvath
