/*
 * Keeps a list of anchors for each kind of resource, in which the newest one answers. ViewAnchor
 * components add themselves when enabled and remove themselves when disabled, so closing a window
 * brings back the anchor that was there before.
 */
#include "ui/views/style/view_anchors.h"

#include "engine/reflection/describe.h"
#include "metagame/core/resources.h"

namespace korvath {

Handle<SceneObject> ViewAnchorProviderService::Get(const IResource& resource) {
    const Anchors& anchors = TryAddKey(resource);
    return anchors.empty() ? nullptr : anchors.back();
}

void ViewAnchorProviderService::Add(const IResource& resource, Handle<SceneObject> anchor) {
    TryAddKey(resource).push_back(anchor);
}

void ViewAnchorProviderService::Remove(const IResource& resource, Handle<SceneObject> anchor) {
    Anchors& anchors = TryAddKey(resource);
    // Searches by value, so anchors may leave in any order: removing the older of two leaves the
    // newer in charge. An anchor added twice loses one entry per call, and an unknown one changes
    // nothing.
    if (const auto first = std::ranges::find(anchors, anchor); first != anchors.end()) {
        anchors.erase(first);
    }
}

// Finds the list whose key matches, or appends an empty one under a clone, so the key does not
// depend on the caller's object. The reference is good only until another key is added, which may
// move the lists.
ViewAnchorProviderService::Anchors&
ViewAnchorProviderService::TryAddKey(const IResource& resource) {
    for (auto& [key, anchors] : _anchors) {
        if (key->IsMatch(resource)) {
            return anchors;
        }
    }
    return _anchors.emplace_back(resource.Clone(), Anchors()).second;
}

void ViewAnchor::Construct(IViewAnchorProviderService& anchorProviderService) {
    _anchorProviderService = anchorProviderService;
}

void ViewAnchor::OnEnable() {
    if (!_anchor) {
        _anchor = Object();
    }
    _anchorProviderService->Add(*_resource, _anchor);
}

void ViewAnchor::OnDisable() {
    if (_anchorProviderService) {
        _anchorProviderService->Remove(*_resource, _anchor);
    }
}

KORVATH_DESCRIBE(ViewAnchor) {
    type.Field("anchor", &Self::_anchor)
        .Field("resource", &Self::_resource)
        .Inject(&Self::Construct)
        .Validate([](Self& self) {
            // OnEnable and OnDisable dereference the resource without a check, so its absence is
            // rejected here.
            if (!self._resource) {
                throw std::invalid_argument("an anchor needs a resource");
            }
        });
}

} // namespace korvath
