#pragma once

#include "engine/physics/collider.h"

#include <vector>

namespace korvath {

class IWebHandle : public virtual Tracked {
public:
    virtual Vec3 Position() const = 0;
    /// A single point, and not an edge on which any point will do.
    virtual bool IsFixed() const = 0;
};

/// The handles that are enabled, oldest first.
class IWebHandlesProvider : public virtual Tracked {
public:
    virtual const std::vector<Handle<IWebHandle>>& All() const = 0;
    virtual void Add(Handle<IWebHandle> handle) = 0;
    virtual void Remove(Handle<IWebHandle> handle) = 0;
};

class WebHandlesProvider final : public IWebHandlesProvider {
public:
    const std::vector<Handle<IWebHandle>>& All() const override { return _webHandles; }
    void Add(Handle<IWebHandle> handle) override { _webHandles.push_back(handle); }
    void Remove(Handle<IWebHandle> handle) override;

private:
    std::vector<Handle<IWebHandle>> _webHandles;
};

/// Marks its object's collider as a place to shoot a strand at. A sphere is aimed at its centre,
/// any other shape at the point nearest to where the player looks.
class WebHandle final : public Component, public IWebHandle {
public:
    void Construct(IWebHandlesProvider& handlesProvider) { _handlesProvider = handlesProvider; }

    Vec3 Position() const override { return Object().Position(); }
    bool IsFixed() const override { return static_cast<bool>(Object().Get<SphereCollider>()); }

    bool isAvailableForZipping = true;
    bool isAvailableForSwinging = false;
    bool isEnemy = false;

private:
    void OnEnable() override;
    void OnDisable() override;

    Handle<IWebHandlesProvider> _handlesProvider;
};

/// The air in which a strand may hang from nothing: the bounds of its children's colliders. Its
/// object must be tagged "WebSwingVolume".
class WebSwingVolumeProvider final : public Component {
public:
    static Handle<WebSwingVolumeProvider> Find();

    bool Contains(Vec3 point) const;

private:
    void OnCreate() override;

    std::vector<Handle<Collider>> _colliders;
};

} // namespace korvath
