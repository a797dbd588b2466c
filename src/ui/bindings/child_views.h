#pragma once

#include <vector>

#include "ui/bindings/view_factories.h"

namespace korvath {

/// The widgets that a view has built for the elements of a collection: at most one for each.
class ChildViews {
public:
    /// Builds the model's view under `parent`, unless it has one.
    void Add(IComponentViewFactory& factory, IViewModel& model, Handle<SceneObject> parent);
    /// Destroys the model's view, if it has one.
    void Remove(const IViewModel& model);
    void Clear();

private:
    struct Child {
        Handle<const IViewModel> model;
        Handle<IView> view;
    };
    static void Destroy(const Child& child);

    std::vector<Child> _children;
};

} // namespace korvath
