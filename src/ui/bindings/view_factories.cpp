/*
 * Turns the type of a view model into a view. The configured templates are searched for one with a
 * component made for that type, the template is instantiated under a parent, and the matching view
 * is picked from the new object. Widgets are bound at once, while screens and popups are returned
 * inactive for the caller to bind. Building a popup also puts all the children of the popup parent
 * in order again.
 */
#include "ui/bindings/view_factories.h"

#include "engine/content/content_library.h"
#include "engine/content/object_template.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

bool IsViewOf(const TypeInfo& component, const TypeInfo& model) {
    // Types are compared by address, so the match is exact: a view made for a base class of the
    // model is not found.
    return component.Element() == &model && component.IsA(TypeOf<IView>());
}

Handle<IView> BuildView(const ViewTemplates& templates, const TypeInfo& model,
                        const InstantiateOptions& options) {
    const std::vector<Handle<IView>> views =
        templates.For(model).Instantiate(options)->GetAll<IView>();
    // Dereferenced without a check, because For() has already found a component in the recipe that
    // passes the same test. The two must go on using one test.
    return *std::ranges::find_if(views, [&model](Handle<IView> view) {
        return IsViewOf(ObjectRef::Of(*view).Type(), model);
    });
}

} // namespace

const ObjectTemplate& ViewTemplates::For(const TypeInfo& model) const {
    for (const TemplateRef& candidate : templates) {
        for (const ComponentRecipe& component : candidate->Recipe().components) {
            if (IsViewOf(*component.type, model)) {
                return *candidate;
            }
        }
    }
    throw std::runtime_error(fmt::format("Prefab for {} model not found", model.Name()));
}

void ViewTemplates::ReadData(const Json& json, DataReader& reader) {
    reader.AllowOnly(json, {"list", "folder"});
    reader.ReadMember(json, "list", templates);
    if (const Json* folder = json.Find("folder")) {
        // Ids from the folder go after the listed templates. Since For() takes the first match, a
        // listed template wins over one in the folder for the same model.
        for (std::string& id : ContentLibrary::Current().Ids(folder->AsString())) {
            templates.emplace_back(std::move(id));
        }
    }
}

Handle<IView> ComponentViewFactory::BuildView(IViewModel& model, Handle<SceneObject> parent) {
    // Qualified to reach the free function, as the plain name would find this class's own member.
    const Handle<IView> view = korvath::BuildView(_config.components, ObjectRef::Of(model).Type(),
                                                  {.parent = parent, .container = &_container});
    view->BindModel(model);
    return view;
}

ScreenViewFactory::ScreenViewFactory(Container& container, const ScreensConfig& config)
    : _container(container), _parent(container.Resolve<SceneObject>(ParentId)), _config(config) {}

Handle<IView> ScreenViewFactory::Build(const TypeInfo& model) {
    return BuildView(_config.screens, model,
                     {.parent = _parent, .container = &_container, .active = false});
}

PopupViewFactory::PopupViewFactory(Container& container, const PopupsConfig& config)
    : _container(container), _parent(container.Resolve<SceneObject>(ParentId)), _config(config) {}

Handle<IView> PopupViewFactory::Build(const TypeInfo& model) {
    const Handle<IView> view = BuildView(
        _config.popups, model, {.parent = _parent, .container = &_container, .active = false});
    SortAllPopups();
    return view;
}

void PopupViewFactory::SortAllPopups() const {
    std::vector<Handle<SceneObject>> popups = _parent->Children();
    // A child without a PopupView counts as 0, and equal orders keep their present sequence.
    // Children with orders 5, 0, 5 end up as 0, 5, 5, with the two fives not swapped.
    std::ranges::stable_sort(popups, {}, [](Handle<SceneObject> popup) {
        const Handle<PopupView> view = popup->Get<PopupView>();
        return view ? view->drawOrder : 0;
    });
    // Walks the sorted copy of the child list, so moving the children does not disturb the loop.
    for (int index = 0; const Handle<SceneObject> popup : popups) {
        popup->SetSiblingIndex(index++);
    }
}

KORVATH_DESCRIBE(ScreensConfig) {
    type.Field("screens", &Self::screens);
}

KORVATH_DESCRIBE(PopupsConfig) {
    type.Field("popups", &Self::popups);
}

KORVATH_DESCRIBE(ComponentsConfig) {
    type.Field("components", &Self::components);
}

} // namespace korvath
