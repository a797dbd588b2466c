#pragma once

#include <memory>

#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"
#include "ui/bindings/view_model.h"

namespace korvath {

class BindingContext;
class Button;
class IComponentViewFactory;

/// The part of a view that does not depend on the class of its view model.
///
/// A window is bound while it is still inactive, so its setters and OnBind can run before OnCreate.
class IView : public Component {
public:
    IView();
    ~IView() override;

    bool IsBound() const { return _bindingContext != nullptr; }
    /// Connects the model's marked members, which sends their values, and then calls OnBind. An
    /// earlier binding and its `Disposables` are released first. The model must be of the view's
    /// class.
    void BindModel(IViewModel& model);
    /// Ends the binding and the `Disposables`. Destroying the view does it too.
    void Dispose();

protected:
    /// Subscribe, wire buttons and bind child views here.
    virtual void OnBind() {}
    virtual void OnDisposed() {}
    /// An override must call this one.
    void OnDestroy() override { Dispose(); }

    /// Makes a tap execute the command, for as long as this binding lasts. The button may be
    /// absent.
    void Wire(Handle<Button> button, ActionCommand& command);
    void Wire(Handle<Button> button, std::function<void()> action);
    /// Stops what `running` refers to and, if the object is active, starts `routine` in its place.
    void Restart(RoutineHandle& running, Routine routine);

    IComponentViewFactory& ComponentFactory() const { return *_componentFactory; }
    Handle<IViewModel> Model() const { return _model; }

    Subscriptions Disposables;

private:
    KORVATH_REFLECTED;

    void Construct(IComponentViewFactory* componentFactory);
    void Release();

    Handle<IComponentViewFactory> _componentFactory;
    Handle<IViewModel> _model;
    std::shared_ptr<IViewModel> _modelOwner;
    std::unique_ptr<BindingContext> _bindingContext;
};

/// A screen or a popup, which is shown and hidden by activating its object.
class WindowView : public IView {
public:
    /// Neither does anything, or calls back, when the window is already in that state.
    virtual void Show(CompleteAction completeAction);
    virtual void Hide(CompleteAction completeAction);
};

class PopupView : public WindowView {
public:
    /// A popup with a higher one is drawn above.
    int drawOrder = 0;
};

template <class T, class Base = IView>
class ViewBase : public Base {
public:
    /// Tells the type table, and so the view factories, which view model the view is for.
    using ValueType = T;

    void Bind(T& viewModel) { this->BindModel(viewModel); }
    /// Throws before the view is bound.
    T& ViewModel() const { return static_cast<T&>(*this->Model()); }
    bool HasViewModel() const { return static_cast<bool>(this->Model()); }
};

template <class T>
class ScreenViewBase : public ViewBase<T, WindowView> {};
template <class T>
class PopupViewBase : public ViewBase<T, PopupView> {};
template <class T>
class ComponentViewBase : public ViewBase<T> {};

} // namespace korvath
