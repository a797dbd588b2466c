/*
 * Builds trees of scene objects from recipes and returns their roots without activating them. The
 * work goes in passes: create all objects and components, let some components build children,
 * attach objects to their new parents, then read the remaining fields. Handles have to wait for
 * the last pass because they name objects by path, and the target may come later in the recipes or
 * be built by a component. `_parts` and `_attachments` carry the work between passes.
 */
#include "engine/content/object_builder.h"

#include <fmt/format.h>

#include "engine/reflection/data_reader.h"
#include "engine/scene/component.h"

namespace korvath {

namespace {

using Roots = std::span<const Handle<SceneObject>>;

/// Follows `path` from the nearest object below `scope` whose name is the path's first step.
Handle<SceneObject> FindBelow(SceneObject& scope, std::string_view path) {
    // A path that fits directly below `scope` wins over the wider search.
    if (const Handle<SceneObject> found = scope.Find(path)) {
        return found;
    }
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    std::vector<SceneObject*> queue{&scope};
    // The queue grows while it is walked, which visits the tree level by level, so the nearest
    // match wins. `scope` is in it too and can be found by its own name.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        SceneObject& object = *queue[next];
        if (object.Name() == first) {
            const Handle<SceneObject> found = slash == std::string_view::npos
                                                  ? Handle(&object)
                                                  : object.Find(path.substr(slash + 1));
            // The right name without the rest of the path does not end the search: for "Arm/Hand",
            // an Arm that has no Hand is passed over.
            if (found) {
                return found;
            }
        }
        for (int index = 0; index < object.ChildCount(); ++index) {
            queue.push_back(&object.Child(index));
        }
    }
    return {};
}

/// Looks below `from`, then below each of its ancestors, but never outside what is being built.
Handle<SceneObject> FindNearest(SceneObject& from, std::string_view path, Roots roots) {
    if (path == ".") {
        return from;
    }
    // Such a path says where to start, so it is followed from `from` alone, with no search through
    // the ancestors.
    if (path.starts_with("..")) {
        return from.Find(path);
    }
    for (Handle<SceneObject> scope = from; scope; scope = scope->Parent()) {
        if (const Handle<SceneObject> found = FindBelow(*scope, path)) {
            return found;
        }
        // The root itself has been searched by now. Above it lies the parent passed to Build,
        // whose other objects must not be picked up by a matching name.
        if (std::ranges::find(roots, scope) != roots.end()) {
            break;
        }
    }
    // Lets the roots of one build refer to each other's objects.
    for (const Handle<SceneObject> root : roots) {
        if (const Handle<SceneObject> found = FindBelow(*root, path)) {
            return found;
        }
    }
    return {};
}

/// Reads the fields of one component. With no roots it leaves handles empty and notes meeting them.
class ComponentReader final : public DataReader {
public:
    ComponentReader(const ComponentRecipe& recipe, SceneObject& object, Roots roots)
        : DataReader(recipe.location), _object(object), _roots(roots) {}

    // Clears the flag as it is read, so that each answer is about the field just read.
    bool TakeSkippedHandle() { return std::exchange(_skippedHandle, false); }

private:
    ObjectRef ResolveHandle(std::string_view reference, const TypeInfo& wanted) override {
        if (reference.empty()) {
            return {};
        }
        if (_roots.empty()) {
            _skippedHandle = true;
            return {};
        }
        // "Arm/Hand:Light" asks for the Light on Arm/Hand. In ":Light" the path is empty and
        // stands for the component's own object.
        const std::size_t colon = reference.find(':');
        const std::string_view path = reference.substr(0, colon);
        const Handle<SceneObject> target = FindNearest(_object, path.empty() ? "." : path, _roots);
        if (!target) {
            Fail(fmt::format("there is no object \"{}\"", path));
        }
        if (TypeOf<SceneObject>().IsA(wanted) && colon == std::string_view::npos) {
            return ObjectRef::Of(*target);
        }
        const std::string_view className =
            colon == std::string_view::npos ? "" : reference.substr(colon + 1);
        // The first component that fits is taken. A name after the colon must be that of the
        // component's exact class, so a base class's name does not find a derived one.
        for (Component* component : target->Components()) {
            const ObjectRef candidate = ObjectRef::Of(*component);
            if (candidate.Type().IsA(wanted) &&
                (className.empty() || candidate.Type().Name() == className)) {
                return candidate;
            }
        }
        Fail(fmt::format("the object \"{}\" has no {}", path,
                         className.empty() ? wanted.Name() : className));
    }

    SceneObject& _object;
    Roots _roots;
    bool _skippedHandle = false;
};

class ObjectBuilder {
public:
    std::vector<Handle<SceneObject>> Build(std::span<const ObjectRecipe> recipes,
                                           Handle<SceneObject> parent) {
        try {
            for (const ObjectRecipe& recipe : recipes) {
                // Listed before it is filled, so that the catch block also destroys a root whose
                // Fill throws.
                _roots.push_back(SceneObject::CreateInactive(recipe.name, parent));
                Fill(*_roots.back(), recipe, Layer());
            }
            BuildRunTimeChildren();
            // Comes after the run-time children, so that an object can be attached to one of them,
            // and before ReadFields, so that handles are looked up in the final tree.
            Attach();
            ReadFields();
        } catch (...) {
            for (const Handle<SceneObject> root : _roots) {
                root->Destroy();
            }
            throw;
        }
        return std::move(_roots);
    }

private:
    // A component on its way through the passes. `whole` is the same object under its own class,
    // through which the fields are set. `unread` points into the recipe, which must therefore
    // outlive the build.
    struct Part {
        const ComponentRecipe* recipe;
        Component* component;
        ObjectRef whole;
        std::vector<const Json::Member*> unread;
    };

    void Fill(SceneObject& object, const ObjectRecipe& recipe, Layer inherited) {
        object.SetTag(recipe.tag);
        // A recipe without a layer takes its parent's. As the object's final layer is handed down,
        // the value passes through several levels that leave it out.
        object.SetLayer(recipe.layer.value_or(inherited));
        object.SetLocalTransform(recipe.position, recipe.rotation, recipe.scale);
        if (!recipe.attachTo.empty()) {
            // Only noted, because the object to attach to may not have been created yet.
            _attachments.emplace_back(&object, &recipe);
        }
        for (const ComponentRecipe& component : recipe.components) {
            AddComponent(object, component);
        }
        for (const ObjectRecipe& childRecipe : recipe.children) {
            const Handle<SceneObject> child = SceneObject::CreateInactive(childRecipe.name, object);
            child->SetActive(childRecipe.active);
            Fill(*child, childRecipe, object.GetLayer());
        }
    }

    void AddComponent(SceneObject& object, const ComponentRecipe& recipe) {
        // `whole` does not own the new component; the unique_ptr below hands it to the object.
        const ObjectRef whole(recipe.type->Operations().create(), *recipe.type);
        Component& component =
            object.AddComponent(std::unique_ptr<Component>(whole.As<Component>()));
        Part& part = _parts.emplace_back(&recipe, &component, whole);
        for (const Json::Member& field : recipe.Fields().Members()) {
            // Keys such as "$type" tell how to read the data and are not fields.
            if (!field.first.starts_with('$')) {
                part.unread.push_back(&field);
            }
        }
    }

    /// Reads what is still unread, and keeps as unread the fields whose handles had to wait.
    static void Read(Part& part, ComponentReader& reader) {
        // A class with its own `read` takes all its fields at once, so `unread` plays no part. If
        // it also builds children, it is read twice, the second time with its handles.
        if (const auto& convert = part.whole.Type().Operations().read) {
            try {
                convert(part.whole.Address(), part.recipe->Fields(), reader);
            } catch (const JsonError& error) {
                reader.Fail(error.what());
            }
            return;
        }
        // A field that met a skipped handle stays listed and is read again as a whole by
        // ReadFields; the others are done. With roots given no handle is skipped, so the list ends
        // up empty.
        std::erase_if(part.unread, [&](const Json::Member* field) {
            reader.ReadNamedMember(field->first, field->second, part.whole);
            return !reader.TakeSkippedHandle();
        });
    }

    void BuildRunTimeChildren() {
        for (Part& part : _parts) {
            auto* builder = part.whole.As<IBuildsChildren>();
            if (!builder) {
                continue;
            }
            // BuildChildren may depend on the plain fields, so they are read first. Without roots,
            // handles stay empty for now, since their targets may not exist yet.
            ComponentReader reader(*part.recipe, part.component->Object(), {});
            Read(part, reader);
            try {
                builder->BuildChildren();
            } catch (const std::exception& error) {
                reader.Fail(error.what());
            }
        }
    }

    void Attach() {
        for (const auto& [object, recipe] : _attachments) {
            // Attachments are made in the order they were noted, so a later search sees the tree
            // as the earlier ones left it.
            const Handle<SceneObject> parent = FindNearest(*object, recipe->attachTo, _roots);
            // An object hung below one of its own descendants would close a loop in the tree.
            if (!parent || parent->IsInside(*object)) {
                throw DataError(fmt::format("{}: there is no object \"{}\" to attach to",
                                            recipe->attachToLocation, recipe->attachTo));
            }
            object->SetParent(parent, false);
        }
    }

    void ReadFields() {
        for (Part& part : _parts) {
            ComponentReader reader(*part.recipe, part.component->Object(), _roots);
            Read(part, reader);
            // Validated once its own fields are set. The components that its handles point to may
            // still be waiting for theirs.
            reader.Validate(part.whole);
        }
    }

    std::vector<Handle<SceneObject>> _roots;
    std::vector<Part> _parts;
    std::vector<std::pair<SceneObject*, const ObjectRecipe*>> _attachments;
};

} // namespace

std::vector<Handle<SceneObject>> BuildObjects(std::span<const ObjectRecipe> recipes,
                                              Handle<SceneObject> parent) {
    return ObjectBuilder().Build(recipes, parent);
}

} // namespace korvath
