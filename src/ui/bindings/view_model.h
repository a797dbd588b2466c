#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/reactive/reactive_property.h"
#include "ui/bindings/command.h"

// A view model is a plain record of reactive values and commands. Its description marks those that
// bind to the view (describe_bindings.h). One that is held by shared_ptr is kept alive by its view.

namespace korvath {

class IViewModel : public virtual Tracked, public std::enable_shared_from_this<IViewModel> {
public:
    /// For bound members that are not reactive: the name of the one that changed.
    Event<std::string_view> PropertyChanged;

    void OnPropertyChanged(std::string_view propertyName) { PropertyChanged.Invoke(propertyName); }
};

/// Called when a window has finished showing or hiding. May be empty.
using CompleteAction = std::function<void()>;

class WindowCommand final : public NotifyCommand<CompleteAction> {
public:
    void Execute(CompleteAction onComplete = {}) const {
        NotifyCommand::Execute(std::move(onComplete));
    }
};

class IWindowViewModelBase : public IViewModel {
public:
    /// Makes the view visible.
    WindowCommand Show;
    /// Asks the window's mediator to show it. With no mediator, nothing happens.
    WindowCommand TryShow;
    /// Hides the view, and tells the mediator.
    WindowCommand Hide;
};

class ScreenViewModelBase : public IWindowViewModelBase {};
class PopupViewModelBase : public IWindowViewModelBase {};

/// Of a widget inside a window.
class ComponentViewModelBase : public IViewModel {};

} // namespace korvath
