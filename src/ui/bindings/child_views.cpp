/*
 * Keeps a list of models with the views built for them, matched by the model's address and not by
 * its content.
 */
#include "ui/bindings/child_views.h"

namespace korvath {

void ChildViews::Add(IComponentViewFactory& factory, IViewModel& model,
                     Handle<SceneObject> parent) {
    if (std::ranges::none_of(_children,
                             [&model](const Child& child) { return child.model == &model; })) {
        const Handle<IView> view = factory.Build(model, parent);
        _children.push_back({&model, view});
    }
}

void ChildViews::Remove(const IViewModel& model) {
    const auto found = std::ranges::find_if(
        _children, [&model](const Child& child) { return child.model == &model; });
    if (found != _children.end()) {
        Destroy(*found);
        _children.erase(found);
    }
}

void ChildViews::Clear() {
    // The list is emptied before the first view is destroyed, so a call back into this object
    // meanwhile finds no children.
    std::ranges::for_each(std::exchange(_children, {}), &ChildViews::Destroy);
}

void ChildViews::Destroy(const Child& child) {
    // The handle is null when the view is already gone; then only the entry is left for the caller
    // to drop.
    if (child.view) {
        // Objects last until the end of the frame, and this one must not be seen in it.
        child.view->Dispose();
        child.view->Object().SetActive(false);
        child.view->Object().Destroy();
    }
}

} // namespace korvath
