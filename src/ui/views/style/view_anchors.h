#pragma once

#include <memory>
#include <vector>

#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

namespace korvath {

class IResource;

/// Knows where on screen the counter of each kind of resource is, for collected icons to fly to.
class IViewAnchorProviderService : public virtual Tracked {
public:
    /// The anchor of that kind that was added last; empty when there is none.
    virtual Handle<SceneObject> Get(const IResource& resource) = 0;
    virtual void Add(const IResource& resource, Handle<SceneObject> anchor) = 0;
    virtual void Remove(const IResource& resource, Handle<SceneObject> anchor) = 0;
};

class ViewAnchorProviderService final : public IViewAnchorProviderService {
public:
    Handle<SceneObject> Get(const IResource& resource) override;
    void Add(const IResource& resource, Handle<SceneObject> anchor) override;
    void Remove(const IResource& resource, Handle<SceneObject> anchor) override;

private:
    using Anchors = std::vector<Handle<SceneObject>>;

    Anchors& TryAddKey(const IResource& resource);

    std::vector<std::pair<std::shared_ptr<IResource>, Anchors>> _anchors;
};

/// Offers its object as the anchor of a resource for as long as it is enabled.
class ViewAnchor final : public Component {
private:
    KORVATH_REFLECTED;

    void Construct(IViewAnchorProviderService& anchorProviderService);
    void OnEnable() override;
    void OnDisable() override;

    Handle<SceneObject> _anchor; ///< By default, its own object.
    std::shared_ptr<IResource> _resource;
    Handle<IViewAnchorProviderService> _anchorProviderService;
};

} // namespace korvath
