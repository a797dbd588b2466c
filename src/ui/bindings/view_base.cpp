/*
 * Ties a view to one view model at a time. BindModel builds the binding context, binds it and then
 * calls OnBind, where a subclass can add to `Disposables`; Release ends both, on a rebind as well
 * as on Dispose. Windows are shown and hidden by switching their object's active state.
 */
#include "ui/bindings/view_base.h"

#include "engine/canvas/widgets/button.h"
#include "engine/reflection/describe.h"
#include "ui/bindings/binding_context.h"
#include "ui/bindings/view_factories.h"

namespace korvath {

IView::IView() = default;
IView::~IView() = default;

void IView::Construct(IComponentViewFactory* componentFactory) {
    _componentFactory = componentFactory;
}

void IView::BindModel(IViewModel& model) {
    if (IsBound()) {
        Release();
    }
    _model = model;
    // A model held by shared_ptr is co-owned from here on. For any other, lock() gives null and
    // its owner must keep it alive. The former model is let go only at this point, after Release
    // has ended the binding to it.
    _modelOwner = model.weak_from_this().lock();
    _bindingContext = BindUtility::BindView(*this, model);
    _bindingContext->Bind();
    OnBind();
}

void IView::Release() {
    Disposables.Clear();
    _bindingContext.reset();
}

void IView::Dispose() {
    Release();
    OnDisposed();
}

void IView::Wire(Handle<Button> button, ActionCommand& command) {
    Wire(button, [command = Handle(&command)] { command->Execute(); });
}

void IView::Wire(Handle<Button> button, std::function<void()> action) {
    if (button) {
        Disposables += button->Clicked.Subscribe(std::move(action));
    }
}

void IView::Restart(RoutineHandle& running, Routine routine) {
    running.Stop();
    // On an inactive object the old routine is still stopped, but nothing takes its place.
    if (Object().IsActiveInHierarchy()) {
        running = StartRoutine(std::move(routine));
    }
}

void WindowView::Show(CompleteAction completeAction) {
    if (!Object().IsActiveInHierarchy()) {
        Object().SetActive(true);
        if (completeAction) {
            completeAction();
        }
    }
}

void WindowView::Hide(CompleteAction completeAction) {
    if (Object().IsActiveInHierarchy()) {
        Object().SetActive(false);
        if (completeAction) {
            completeAction();
        }
    }
}

KORVATH_DESCRIBE(IView) {
    type.Inject(&Self::Construct);
}

KORVATH_DESCRIBE(WindowView) {
    type.Method("Show", &Self::Show).Method("Hide", &Self::Hide);
}

KORVATH_DESCRIBE(PopupView) {
    type.Field("drawOrder", &Self::drawOrder);
}

} // namespace korvath
