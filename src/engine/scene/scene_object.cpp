/*
 * Keeps the tree of scene objects: creation, deferred destruction, activity, order among siblings
 * and look-ups. An object is owned by its parent's child list or, for a root, by the current
 * World; Siblings picks the list by _parent, so the order of steps around a change of _parent
 * matters. Activity changes in two passes, first the flags of the subtree, then Component::Refresh
 * where a flag changed. Component searches pass untyped pointers through a Caster, which for
 * non-final classes uses the table that ComponentCasts fills here.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/component.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <fmt/format.h>
#include <ranges>

namespace korvath {
namespace {

Routine DestroyLater(Handle<SceneObject> object, float gameSeconds) {
    co_await Seconds(gameSeconds);
    // The object may have gone during the wait, so the handle is tested again.
    if (object) {
        object->Destroy();
    }
}

} // namespace

// Runs the exact cast once for a new type and stores how far the base lies from the start of the
// whole object. A base 16 bytes in is stored as 16, which Cast then adds for later objects of that
// type. A failed cast is remembered too, as NotABase.
void* ComponentCasts::Learn(Component* component, const std::type_info* type, Exact exact) {
    void* base = exact(component);
    // Kept at most half full, so that a search ends soon at an empty slot.
    if (2 * (_count + 1) > _known.size()) {
        // With 16 slots the ninth type doubles the table, as 2 * (8 + 1) = 18 exceeds 16.
        std::vector<Known> known = std::exchange(_known, std::vector<Known>(_known.size() * 2));
        _mask = _known.size() - 1;
        // One bit less of shift gives one bit more of slot number: from 60 to 59, 16 slots become
        // 32. Homes move with it, so mask and shift must be set before the entries are placed
        // again.
        --_shift;
        for (const Known& entry : known) {
            if (entry.type != nullptr) {
                _known[SlotOf(entry.type)] = entry;
            }
        }
    }
    char* const whole = static_cast<char*>(dynamic_cast<void*>(component));
    _known[SlotOf(type)] = {type, base != nullptr ? static_cast<char*>(base) - whole : NotABase};
    ++_count;
    return base;
}

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children and components go first, newest first, while this object is still whole.
    while (!_children.empty()) {
        // Taken off the list before it is freed at the end of the loop body, so no destructor
        // meets a half-destroyed child there.
        const auto child = std::move(_children.back());
        _children.pop_back();
    }
    while (!_components.empty()) {
        RemoveComponent(*_components.back());
    }
}

Handle<SceneObject> SceneObject::Create(std::string name, Handle<SceneObject> parent) {
    const Handle<SceneObject> object = CreateInactive(std::move(name), parent);
    // This also tells the parent's live components of the new child; CreateInactive tells nobody.
    object->SetActive(true);
    return object;
}

Handle<SceneObject> SceneObject::CreateInactive(std::string name, Handle<SceneObject> parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    object->_parent = parent.Get();
    // Needs _parent set, or the object would land among the roots.
    auto& siblings = object->Siblings();
    return siblings.emplace_back(std::move(object)).get();
}

void SceneObject::Destroy() {
    // A second call does nothing, so the object is queued only once.
    if (!std::exchange(_doomed, true)) {
        World::Current()._doomedObjects.emplace_back(this);
        NotifyParent();
    }
}

void SceneObject::DestroyAfter(float gameSeconds) {
    StartUnhosted(DestroyLater(this, gameSeconds));
}

bool SceneObject::IsBeingDestroyed() const {
    return _doomed || (_parent != nullptr && _parent->IsBeingDestroyed());
}

std::string SceneObject::Path() const {
    return _parent != nullptr ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetLayer(Layer layer) {
    if (std::exchange(_layer, layer) != layer) {
        NotifyComponents(&Component::OnLayerChanged);
    }
}

void SceneObject::SetLayerRecursively(Layer layer) {
    // Collected before the first hook runs, so a hook may rearrange the children without upsetting
    // the walk.
    std::vector<SceneObject*> objects;
    CollectSubtree(objects);
    for (SceneObject* object : objects) {
        object->SetLayer(layer);
    }
}

void SceneObject::SetActive(bool active) {
    const bool changed = std::exchange(_activeSelf, active) != active;
    // Under an inactive parent only _activeSelf changes: the flag in the hierarchy stays false and
    // no component is refreshed until the ancestors are active.
    RefreshActivity();
    if (changed) {
        NotifyParent();
    }
}

SceneObject& SceneObject::Root() {
    return _parent != nullptr ? _parent->Root() : *this;
}

void SceneObject::SetParent(Handle<SceneObject> parent, bool keepWorldTransform) {
    if (parent.Get() == _parent) {
        return;
    }
    // IsInside is true for the object itself, so this also rejects making it its own parent.
    if (parent && parent->IsInside(*this)) {
        throw std::logic_error(fmt::format("'{}' cannot become its own descendant", _name));
    }
    // Read before the move, as world values depend on the parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();

    // Reaches the old parent, while the object is still its child; the call at the end reaches the
    // new one.
    NotifyParent();
    // Must come before _parent changes, since the old list is found through it.
    auto self = TakeFromSiblings();
    _parent = parent.Get();
    Siblings().push_back(std::move(self));
    MarkTransformStale();

    if (keepWorldTransform) {
        SetPositionAndRotation(position, rotation);
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5. If the
        // parent's scale is zero on some axis, the division is skipped and the local scale stays
        // as it was.
        const Vec3 inherited = parent ? parent->WorldScale() : Vec3(1.0f);
        if (inherited.x * inherited.y * inherited.z != 0.0f) {
            SetLocalScale(scale / inherited);
        }
    }
    // The object keeps its own flag, but the new parent may differ in activity. Hooks run only
    // now, with the transform in place.
    RefreshActivity();
    NotifyComponents(&Component::OnHierarchyChanged);
    NotifyParent();
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent != nullptr && _parent->IsInside(ancestor));
}

std::vector<Handle<SceneObject>> SceneObject::Children() const {
    std::vector<Handle<SceneObject>> children;
    children.reserve(_children.size());
    for (const auto& child : _children) {
        children.emplace_back(child.get());
    }
    return children;
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    const auto isThis = [this](const auto& sibling) { return sibling.get() == this; };
    return static_cast<int>(std::ranges::find_if(siblings, isThis) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto self = TakeFromSiblings();
    auto& siblings = Siblings();
    // Clamped against the list without this object: of four siblings three remain, so an index of
    // 10 becomes 3, the last place.
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())),
                    std::move(self));
    NotifyComponents(&Component::OnHierarchyChanged);
    NotifyParent();
}

Handle<SceneObject> SceneObject::Find(std::string_view path) {
    if (path.empty()) {
        return this;
    }
    const std::string_view step = path.substr(0, path.find('/'));
    // "Arm/Hand" leaves "Hand". For "Arm" the step is the whole path, and the minimum keeps the
    // start at 3 rather than 4, leaving an empty rest that ends the search at that child.
    const std::string_view rest = path.substr(std::min(step.size() + 1, path.size()));
    if (step == ".") {
        return Find(rest);
    }
    if (step == "..") {
        return _parent != nullptr ? _parent->Find(rest) : nullptr;
    }
    for (const auto& child : _children) {
        if (child->_name == step) {
            // The first child of that name decides; a later namesake is not tried if the rest
            // fails here.
            return child->Find(rest);
        }
    }
    return {};
}

Handle<SceneObject> SceneObject::FindDescendant(std::string_view name) {
    for (const auto& child : _children) {
        if (child->_name == name) {
            return child.get();
        }
        // A match deep below the first child wins over a second child of that name.
        if (const Handle<SceneObject> found = child->FindDescendant(name)) {
            return found;
        }
    }
    return {};
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *_ownedComponents.emplace_back(std::move(component));
    // Both lists keep the same order, as RemoveComponent uses one index for the two.
    _components.push_back(&added);
    // Must precede Refresh, which reads the object's activity and may run OnCreate.
    added._object = this;
    added.Refresh();
    return added;
}

void SceneObject::Attach(Component* component) {
    AddComponent(std::unique_ptr<Component>(component));
}

void SceneObject::RemoveComponent(Component& component) {
    const auto index = std::ranges::find(_components, &component) - _components.begin();
    // Holds the component until the function returns, so its destructor runs when neither list
    // contains it.
    const auto removed = std::move(*(_ownedComponents.begin() + index));
    _ownedComponents.erase(_ownedComponents.begin() + index);
    _components.erase(_components.begin() + index);
}

void* SceneObject::FindFirst(Caster cast, Search search, Inactive inactive) const {
    for (Component* component : _components) {
        if (void* found = cast(component)) {
            return found;
        }
    }
    if (search == Search::Down) {
        for (const auto& child : _children) {
            // An inactive child hides its whole subtree. Only the child's own flag counts, so a
            // search begun below an inactive ancestor still finds active children.
            const bool searched = child->_activeSelf || inactive == Inactive::Include;
            if (void* found = searched ? child->FindFirst(cast, search, inactive) : nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

// Depth first, each object before its children, into one list instead of one for each subtree.
std::vector<void*> SceneObject::FindAll(Caster cast, Search search, Inactive inactive) const {
    std::vector<void*> found;
    std::vector<const SceneObject*> pending{this};
    while (!pending.empty()) {
        const SceneObject* object = pending.back();
        pending.pop_back();
        for (Component* component : object->_components) {
            if (void* match = cast(component)) {
                found.push_back(match);
            }
        }
        if (search == Search::Down) {
            // Pushed in reverse because the last one in is popped first: for children A and B, A
            // and all below it come before B.
            for (const auto& child : std::views::reverse(object->_children)) {
                if (child->_activeSelf || inactive == Inactive::Include) {
                    pending.push_back(child.get());
                }
            }
        }
    }
    return found;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return _parent != nullptr ? _parent->_children : World::Current()._roots;
}

std::unique_ptr<SceneObject> SceneObject::TakeFromSiblings() {
    auto& siblings = Siblings();
    const auto place = siblings.begin() + SiblingIndex();
    // The caller now holds the only ownership and must put it into a list, or the object is
    // destroyed.
    auto self = std::move(*place);
    siblings.erase(place);
    return self;
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& objects) {
    objects.push_back(this);
    for (const auto& child : _children) {
        child->CollectSubtree(objects);
    }
}

void SceneObject::RefreshActivity() {
    // All flags change before any hook runs, so that a hook sees a consistent hierarchy.
    std::vector<SceneObject*> changed;
    UpdateActiveFlags(changed);
    for (SceneObject* object : changed) {
        // Counted by index, as a hook may add components and make the vector reallocate. Refresh
        // goes by the state at the time of the call, so a component already brought up to date by
        // an earlier hook is not told twice.
        for (std::size_t index = 0; index < object->_components.size(); ++index) {
            object->_components[index]->Refresh();
        }
    }
}

void SceneObject::UpdateActiveFlags(std::vector<SceneObject*>& changed) {
    const bool active = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    // Descendants depend on this flag, so if it stays the same theirs do too and the walk can
    // stop.
    if (std::exchange(_activeInHierarchy, active) == active) {
        return;
    }
    // An object without components has nothing to refresh, but its children are still visited.
    if (!_components.empty()) {
        changed.push_back(this);
    }
    for (const auto& child : _children) {
        child->UpdateActiveFlags(changed);
    }
}

void SceneObject::NotifyParent() {
    if (_parent != nullptr) {
        _parent->NotifyComponents(&Component::OnChildrenChanged);
    }
}

void SceneObject::NotifyComponents(void (Component::*hook)()) {
    // By index again, since a hook may add a component; one that is live by then is notified as
    // well.
    for (std::size_t index = 0; index < _components.size(); ++index) {
        if (_components[index]->_live) {
            _components[index]->Call(hook);
        }
    }
}

} // namespace korvath
