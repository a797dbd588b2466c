/*
 * Gives windows by the class of their view model, in two layers: a factory that makes and keeps
 * the models, and providers that add a built and bound view. The templates are typed fronts that
 * end in a virtual call taking `typeid(T)` and cast the result back. WindowProvider joins the
 * screen and popup providers behind one interface. The references these classes hold own nothing,
 * so what is passed to a constructor must outlive the object built from it.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "ui/bindings/view_model.h"

namespace korvath {

class Container;
class IPopupViewFactory;
class IView;
class IScreenViewFactory;

using WindowModel = std::shared_ptr<IWindowViewModelBase>;

class ViewModelNotFoundException : public std::runtime_error {
public:
    explicit ViewModelNotFoundException(const std::type_info& type);
};

/// Makes window view models, without their views. A class that was once built as single stays so.
class IWindowModelsFactory : public virtual Tracked {
public:
    /// Null for a class that is not described.
    virtual WindowModel BuildWindowModel(const std::type_info& type, bool asSingle) = 0;

    template <class T>
    std::shared_ptr<T> Build(bool asSingle = true) {
        // The cast is unchecked and holds because the model was made for exactly `T`. A class
        // derived from `T` is a separate entry and is not found by this call.
        return std::static_pointer_cast<T>(Require(typeid(T), asSingle));
    }
    /// Throws ViewModelNotFoundException instead of giving null.
    WindowModel Require(const std::type_info& type, bool asSingle);
};

/// Gives a screen's one view model, with its view built and bound. `Show` also raises its
/// `TryShow`, without touching the navigator's history.
class IScreenProvider : public virtual Tracked {
public:
    virtual WindowModel GetByType(const std::type_info& type) = 0;

    template <std::derived_from<ScreenViewModelBase> T>
    std::shared_ptr<T> Get() {
        return std::static_pointer_cast<T>(GetByType(typeid(T)));
    }
    template <class T>
    std::shared_ptr<T> Show(CompleteAction completeAction = {}) {
        const std::shared_ptr<T> model = Get<T>();
        // `Get` has already bound the view, so there is one to react when the command is raised.
        model->TryShow.Execute(std::move(completeAction));
        return model;
    }
};

/// The same for popups. A request that is not `asSingle` builds another view every time.
class IPopupProvider : public virtual Tracked {
public:
    virtual WindowModel GetByType(const std::type_info& type, bool asSingle) = 0;

    template <std::derived_from<PopupViewModelBase> T>
    std::shared_ptr<T> Get(bool asSingle = true) {
        return std::static_pointer_cast<T>(GetByType(typeid(T), asSingle));
    }
    // The callback comes before `asSingle` here, the other way round from the navigator's popup
    // `Show`.
    template <class T>
    std::shared_ptr<T> Show(CompleteAction completeAction = {}, bool asSingle = true) {
        const std::shared_ptr<T> model = Get<T>(asSingle);
        model->TryShow.Execute(std::move(completeAction));
        return model;
    }
};

class IWindowProvider : public virtual Tracked {
public:
    virtual IScreenProvider& Screens() const = 0;
    virtual IPopupProvider& Popups() const = 0;

    template <class T>
    std::shared_ptr<T> GetScreen() const {
        return Screens().Get<T>();
    }
    template <class T>
    std::shared_ptr<T> GetPopup(bool asSingle = true) const {
        return Popups().Get<T>(asSingle);
    }
};

class WindowModelsFactory final : public IWindowModelsFactory {
public:
    explicit WindowModelsFactory(Container& container) : _container(container) {}

    WindowModel BuildWindowModel(const std::type_info& type, bool asSingle) override;

private:
    Container& _container;
    // Only models built as single, kept alive as long as the factory. The type pointers stay valid
    // because type_info objects live until the program ends.
    std::vector<std::pair<const std::type_info*, WindowModel>> _windowModels;
};

class ScreenProvider final : public IScreenProvider {
public:
    ScreenProvider(IWindowModelsFactory& factory, IScreenViewFactory& viewFactory)
        : _factory(factory), _viewFactory(viewFactory) {}

    // A class that is not described ends in ViewModelNotFoundException, not in null.
    WindowModel GetByType(const std::type_info& type) override;

private:
    IWindowModelsFactory& _factory;
    IScreenViewFactory& _viewFactory;
    // Models whose view has been built and bound; a screen found here gets no second view.
    std::vector<WindowModel> _screens;
};

class PopupProvider final : public IPopupProvider {
public:
    PopupProvider(IWindowModelsFactory& factory, IPopupViewFactory& viewFactory)
        : _factory(factory), _viewFactory(viewFactory) {}

    WindowModel GetByType(const std::type_info& type, bool asSingle) override;

private:
    // A single popup's model with its latest view. The handle may become empty while the model
    // stays, and the next request then builds a new view for that same model.
    struct BuiltPopup {
        WindowModel model;
        Handle<IView> view;
    };

    IWindowModelsFactory& _factory;
    IPopupViewFactory& _viewFactory;
    std::vector<BuiltPopup> _popups;
};

class WindowProvider final : public IWindowProvider {
public:
    WindowProvider(IPopupProvider& popupProvider, IScreenProvider& screenProvider)
        : _popupProvider(popupProvider), _screenProvider(screenProvider) {}

    IScreenProvider& Screens() const override { return _screenProvider; }
    IPopupProvider& Popups() const override { return _popupProvider; }

private:
    IPopupProvider& _popupProvider;
    IScreenProvider& _screenProvider;
};

} // namespace korvath
