/*
 * Turns a window's class into a view model with a bound view. Both providers first ask the factory
 * for the model, which is looked up or else created and injected, and only then build a view and
 * bind it. A view is recorded only after binding has succeeded, so after a failure the next
 * request builds one again.
 */
#include "ui/navigation/window_providers.h"

#include "engine/injection/container.h"
#include "engine/reflection/value.h"
#include "ui/bindings/view_factories.h"

namespace korvath {
namespace {

bool Contains(const std::vector<WindowModel>& models, const WindowModel& model) {
    return std::ranges::find(models, model) != models.end();
}

void BindOrDestroy(IView& view, IViewModel& model) {
    try {
        view.BindModel(model);
    } catch (...) {
        // No list holds the view yet, so it is taken down here before the error goes on to the
        // caller.
        view.Dispose();
        view.Object().Destroy();
        throw;
    }
}

} // namespace

ViewModelNotFoundException::ViewModelNotFoundException(const std::type_info& type)
    : std::runtime_error(
          fmt::format("ViewModel of type ({}) not found", TypeInfo::Of(type).Name())) {}

WindowModel IWindowModelsFactory::Require(const std::type_info& type, bool asSingle) {
    WindowModel model = BuildWindowModel(type, asSingle);
    if (!model) {
        throw ViewModelNotFoundException(type);
    }
    return model;
}

WindowModel WindowModelsFactory::BuildWindowModel(const std::type_info& type, bool asSingle) {
    for (const auto& [builtType, model] : _windowModels) {
        // Compares by value: one type may have several type_info objects, so equal types need not
        // share an address.
        if (*builtType == type) {
            return model;
        }
    }
    const TypeInfo& described = TypeInfo::Of(type);
    if (!described.IsDescribed()) {
        return nullptr;
    }
    const Value created = described.Create();
    // Shares ownership with the created value's storage while pointing at its window base, so the
    // object outlives `created`.
    const WindowModel model(created.Storage(), created.Held().As<IWindowViewModelBase>());
    // Injection comes before recording, so a model whose injection throws is not handed out by a
    // later request.
    _container.Inject(*model);
    if (asSingle) {
        _windowModels.emplace_back(&type, model);
    }
    return model;
}

WindowModel ScreenProvider::GetByType(const std::type_info& type) {
    const WindowModel model = _factory.Require(type, true);
    if (!Contains(_screens, model)) {
        BindOrDestroy(*_viewFactory.Build(TypeInfo::Of(type)), *model);
        _screens.push_back(model);
    }
    return model;
}

WindowModel PopupProvider::GetByType(const std::type_info& type, bool asSingle) {
    const WindowModel model = _factory.Require(type, asSingle);
    const auto known = std::ranges::find(_popups, model, &BuiltPopup::model);
    // A popup may destroy its view when it closes; the next request builds another.
    if (asSingle && known != _popups.end() && known->view) {
        return model;
    }
    const Handle<IView> view = _viewFactory.Build(TypeInfo::Of(type));
    BindOrDestroy(*view, *model);
    if (asSingle && known != _popups.end()) {
        known->view = view;
    } else if (asSingle) {
        _popups.push_back({model, view});
    }
    return model;
}

} // namespace korvath
