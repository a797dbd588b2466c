/*
 * Keeps the list of enabled web handles and answers whether a point lies in the swing volume. A
 * WebHandle adds itself when enabled and removes itself when disabled, provided its provider has
 * been injected by then. WebSwingVolumeProvider collects its children's colliders once, on
 * creation.
 */
#include "movement/web_points/web_handles.h"

#include "engine/reflection/describe.h"
#include "engine/scene/world.h"

namespace korvath {

void WebHandlesProvider::Remove(Handle<IWebHandle> handle) {
    // Erasing in place keeps the remaining handles in order; an unknown handle is ignored.
    if (const auto found = std::ranges::find(_webHandles, handle); found != _webHandles.end()) {
        _webHandles.erase(found);
    }
}

void WebHandle::OnEnable() {
    if (_handlesProvider) {
        _handlesProvider->Add(this);
    }
}

void WebHandle::OnDisable() {
    if (_handlesProvider) {
        _handlesProvider->Remove(this);
    }
}

Handle<WebSwingVolumeProvider> WebSwingVolumeProvider::Find() {
    for (const auto& provider : World::Current().FindAll<WebSwingVolumeProvider>()) {
        if (provider->Object().Tag() == "WebSwingVolume") {
            return provider;
        }
    }
    return nullptr;
}

bool WebSwingVolumeProvider::Contains(Vec3 point) const {
    return std::ranges::any_of(_colliders, [&](const Handle<Collider>& collider) {
        // The test uses bounding boxes, so the corners around a sphere count as inside. The null
        // check passes over children without a collider.
        return collider && collider->WorldBounds().Contains(point);
    });
}

void WebSwingVolumeProvider::OnCreate() {
    for (const Handle<SceneObject>& child : Object().Children()) {
        _colliders.push_back(child->Get<Collider>());
    }
}

KORVATH_DESCRIBE(WebHandle) {
    type.Field("isAvailableForZipping", &Self::isAvailableForZipping)
        .Field("isAvailableForSwinging", &Self::isAvailableForSwinging)
        .Field("isEnemy", &Self::isEnemy)
        .Inject(&Self::Construct);
}

KORVATH_DESCRIBE(WebSwingVolumeProvider) {}

} // namespace korvath
