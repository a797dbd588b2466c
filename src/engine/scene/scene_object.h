#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/layers.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace korvath {

class Component;
class SceneObject;

/// The answer of `dynamic_cast` to one target type, remembered for each type of component.
///
/// Where a base lies within a whole object depends only on the object's type, and finding it the
/// ordinary way walks the type's ancestry and compares names, which is slow in a hot look-up. Like
/// the rest of the scene, it belongs to the frame thread.
class ComponentCasts {
public:
    using Exact = void* (*)(Component*);

    template <class Whole>
    void* Cast(Whole* component, Exact exact) {
        if (component == nullptr) {
            return nullptr;
        }
        const std::type_info* type = &typeid(*component);
        std::size_t slot = HomeOf(type);
        while (_known[slot].type != type) {
            if (_known[slot].type == nullptr) {
                return Learn(component, type, exact);
            }
            slot = (slot + 1) & _mask;
        }
        const std::ptrdiff_t offset = _known[slot].offset;
        return offset == NotABase ? nullptr
                                  : static_cast<char*>(dynamic_cast<void*>(component)) + offset;
    }

private:
    static constexpr std::ptrdiff_t NotABase = PTRDIFF_MIN;
    static constexpr int FirstBits = 4;
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = NotABase; ///< Of the base within the whole object.
    };

    std::size_t HomeOf(const std::type_info* type) const {
        return (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> _shift;
    }
    /// Where `type` is, or the empty slot where it belongs.
    std::size_t SlotOf(const std::type_info* type) const {
        std::size_t slot = HomeOf(type);
        while (_known[slot].type != nullptr && _known[slot].type != type) {
            slot = (slot + 1) & _mask;
        }
        return slot;
    }
    void* Learn(Component* component, const std::type_info* type, Exact exact);

    std::vector<Known> _known = std::vector<Known>(std::size_t{1} << FirstBits);
    std::size_t _mask = (std::size_t{1} << FirstBits) - 1;
    int _shift = 64 - FirstBits;
    std::size_t _count = 0;
};

/// `dynamic_cast<T*>(component)`, cheap enough for hot look-ups: for a final class the compiler's
/// own cast is a single comparison, and for any other the answer is remembered for each type of
/// component.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return dynamic_cast<T*>(component);
    } else {
        static ComponentCasts casts;
        return static_cast<T*>(casts.Cast(
            component, [](Component* exact) -> void* { return dynamic_cast<T*>(exact); }));
    }
}

/// Writes the local transforms of some objects only when somebody reads one of them.
class IPoseSource {
public:
    /// Called before every read of `bone`, also from its own writes: return at once when the bone
    /// and its ancestors are up to date.
    virtual void ResolvePose(const SceneObject& bone) = 0;

protected:
    ~IPoseSource() = default;
};

enum class Inactive { Skip, Include };

/// A node of the scene: a name, a transform, children and components.
///
/// The world owns every object; keep a Handle. Objects and components are freed only at the end of
/// a frame, so a reference is good until then.
class SceneObject final : public Tracked {
public:
    static Handle<SceneObject> Create(std::string name, Handle<SceneObject> parent = {});
    /// Its components get OnCreate and OnEnable at its first activation.
    static Handle<SceneObject> CreateInactive(std::string name, Handle<SceneObject> parent = {});
    ~SceneObject() override;

    /// Destroys it, with its children, at the end of the frame.
    void Destroy();
    void DestroyAfter(float gameSeconds);
    /// Destroy has been called on it or on an ancestor.
    bool IsBeingDestroyed() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    Layer GetLayer() const { return _layer; }
    void SetLayer(Layer layer);
    void SetLayerRecursively(Layer layer);

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    /// Runs the creation, enable and disable hooks at once: parents first, in component order.
    void SetActive(bool active);

    /// For a root object: whether it stays when another scene is loaded.
    bool SurvivesSceneLoad() const { return _survivesSceneLoad; }
    void SetSurvivesSceneLoad(bool survives) { _survivesSceneLoad = survives; }

    // Hierarchy

    Handle<SceneObject> Parent() const { return _parent; }
    SceneObject& Root();
    /// Becomes the last child of `parent`, or a root when that is empty.
    void SetParent(Handle<SceneObject> parent, bool keepWorldTransform = true);
    /// True also for the object itself.
    bool IsInside(const SceneObject& ancestor) const;
    /// A copy, so the hierarchy may change while it is walked.
    std::vector<Handle<SceneObject>> Children() const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject& Child(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    int SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);
    /// Follows a path such as "Arm/Hand" or "../Label" from here. An empty path gives this object.
    Handle<SceneObject> Find(std::string_view path);
    /// The first object of that name below this one, depth first.
    Handle<SceneObject> FindDescendant(std::string_view name);

    // Components. `T` may be a class or a Tracked interface.

    template <class T, class... Arguments>
    Handle<T> Add(Arguments&&... arguments) {
        auto* component = new T(std::forward<Arguments>(arguments)...);
        Attach(component);
        return component;
    }
    /// Takes the component, and creates and enables it at once if the object is active.
    Component& AddComponent(std::unique_ptr<Component> component);
    /// Invalid once a component is added.
    std::span<Component* const> Components() const { return _components; }

    template <class T>
    Handle<T> Get() const {
        for (Component* component : _components) {
            if (T* found = ComponentAs<T>(component)) {
                return found;
            }
        }
        return {};
    }
    template <class T>
    Handle<T> GetOrAdd() {
        const Handle<T> existing = Get<T>();
        return existing ? existing : Add<T>();
    }
    /// Searches this object, active or not, and then its descendants depth first.
    template <class T>
    Handle<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(FindFirst(&Cast<T>, Search::Down, inactive));
    }
    /// Searches this object and then its ancestors.
    template <class T>
    Handle<T> GetInParent() const {
        for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
            for (Component* component : object->_components) {
                if (T* found = ComponentAs<T>(component)) {
                    return found;
                }
            }
        }
        return {};
    }
    template <class T>
    std::vector<Handle<T>> GetAll() const {
        return ToHandles<T>(FindAll(&Cast<T>, Search::Self, Inactive::Include));
    }
    template <class T>
    std::vector<Handle<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        return ToHandles<T>(FindAll(&Cast<T>, Search::Down, inactive));
    }

    // Transform. Names without "Local" are in world space.

    Vec3 LocalPosition() const { return ResolvePose()._localPosition; }
    Quat LocalRotation() const { return ResolvePose()._localRotation; }
    Vec3 LocalScale() const { return ResolvePose()._localScale; }
    Vec3 LocalEulerAngles() const { return ToEuler(LocalRotation()); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalTransform(Vec3 position, Quat rotation, Vec3 scale);

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const { return FreshenWorldTransform()._rotation; }
    /// The product of the scales from the root down, kept with the world transform; exact only
    /// where nothing is skewed.
    Vec3 WorldScale() const { return FreshenWorldTransform()._worldScale; }
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    const Mat4& LocalToWorld() const { return FreshenWorldTransform()._localToWorld; }
    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    /// These two leave the rotation alone when there is no direction to face.
    void SetForward(Vec3 direction, Vec3 up = axis::Up);
    void LookAt(Vec3 point, Vec3 up = axis::Up);
    /// Turns about the object's own axes.
    void Rotate(Vec3 degrees);
    void RotateAround(Vec3 point, Vec3 around, float degrees);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Directions are turned but not scaled.
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;

    /// For bones that are posed on demand. The source must clear this before it is destroyed.
    void SetPoseSource(IPoseSource* source) { _poseSource = source; }
    /// Forgets the world transforms of this object and its descendants.
    void MarkTransformStale();

private:
    friend class Component;
    friend class World;

    enum class Search { Self, Down };
    using Caster = void* (*)(Component*);

    template <class T>
    static void* Cast(Component* component) {
        return ComponentAs<T>(component);
    }
    template <class T>
    static std::vector<Handle<T>> ToHandles(const std::vector<void*>& found) {
        std::vector<Handle<T>> handles;
        for (void* component : found) {
            handles.emplace_back(static_cast<T*>(component));
        }
        return handles;
    }

    explicit SceneObject(std::string name);
    void Attach(Component* component);
    void* FindFirst(Caster cast, Search search, Inactive inactive) const;
    std::vector<void*> FindAll(Caster cast, Search search, Inactive inactive) const;
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    std::unique_ptr<SceneObject> TakeFromSiblings();
    void CollectSubtree(std::vector<SceneObject*>& objects);
    void RefreshActivity();
    void UpdateActiveFlags(std::vector<SceneObject*>& changed);
    void NotifyComponents(void (Component::*hook)());
    /// Its parent's components hear that the children changed.
    void NotifyParent();
    void RemoveComponent(Component& component);
    /// Both give the object itself, so that a getter can read a field straight after.
    const SceneObject& ResolvePose() const {
        if (_poseSource != nullptr) {
            _poseSource->ResolvePose(*this);
        }
        return *this;
    }
    const SceneObject& FreshenWorldTransform() const {
        if (_transformStale) {
            UpdateWorldTransform();
        }
        return *this;
    }
    void UpdateWorldTransform() const;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1.0f};
    mutable Mat4 _localToWorld;
    mutable Quat _rotation;
    mutable Vec3 _worldScale{1.0f};
    mutable bool _transformStale = true;
    bool _hasTransformWatchers = false;
    bool _activeSelf = false;
    bool _activeInHierarchy = false;
    bool _doomed = false;
    bool _survivesSceneLoad = false;
    Layer _layer;
    IPoseSource* _poseSource = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _ownedComponents;
    std::vector<Component*> _components;
    std::string _name;
    std::string _tag;
};

} // namespace korvath
