#pragma once

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "ui/bindings/view_base.h"

namespace korvath {

class Container;
class TypeInfo;

/// The templates of one kind of view. Content lists them, names a folder that holds them, or both.
struct ViewTemplates {
    std::vector<TemplateRef> templates;

    /// The first whose root has a view of that view model. Throws when there is none.
    const ObjectTemplate& For(const TypeInfo& model) const;
    void ReadData(const Json& json, DataReader& reader);
};

struct ScreensConfig {
    ViewTemplates screens;
};

struct PopupsConfig {
    ViewTemplates popups;
};

struct ComponentsConfig {
    ViewTemplates components;
};

/// Makes the widgets that a view shows for the elements of a collection.
class IComponentViewFactory : public virtual Tracked {
public:
    /// A new view under `parent`, bound to `model`. Throws when no template is for that model.
    virtual Handle<IView> BuildView(IViewModel& model, Handle<SceneObject> parent) = 0;

    template <class View = IView>
    Handle<View> Build(IViewModel& model, Handle<SceneObject> parent) {
        return BuildView(model, parent).template As<View>();
    }
};

/// These two give a new view that is inactive and not bound. They throw when there is no template.
class IScreenViewFactory : public virtual Tracked {
public:
    virtual Handle<IView> Build(const TypeInfo& model) = 0;
};

class IPopupViewFactory : public virtual Tracked {
public:
    virtual Handle<IView> Build(const TypeInfo& model) = 0;
};

class ComponentViewFactory final : public IComponentViewFactory {
public:
    ComponentViewFactory(Container& container, const ComponentsConfig& config)
        : _container(container), _config(config) {}

    Handle<IView> BuildView(IViewModel& model, Handle<SceneObject> parent) override;

private:
    Container& _container;
    const ComponentsConfig& _config;
};

class ScreenViewFactory final : public IScreenViewFactory {
public:
    static constexpr auto ParentId = "Screens_parent";

    ScreenViewFactory(Container& container, const ScreensConfig& config);

    Handle<IView> Build(const TypeInfo& model) override;

private:
    Container& _container;
    Handle<SceneObject> _parent;
    const ScreensConfig& _config;
};

/// Keeps the popups in their drawing order, whatever order they are built in.
class PopupViewFactory final : public IPopupViewFactory {
public:
    static constexpr auto ParentId = "Popup_parent";

    PopupViewFactory(Container& container, const PopupsConfig& config);

    Handle<IView> Build(const TypeInfo& model) override;

private:
    void SortAllPopups() const;

    Container& _container;
    Handle<SceneObject> _parent;
    const PopupsConfig& _config;
};

} // namespace korvath
