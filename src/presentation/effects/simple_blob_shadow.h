#pragma once

#include "engine/scene/component.h"
#include "units/contracts/unit_presentation.h"

namespace korvath {

/// Keeps its object, which carries a flat dark mesh, on the ground under a bone.
class SimpleBlobShadow final : public Component, public IBlobShadow {
public:
    SceneObject& Transform() const override { return Object(); }
    void ChangeVisibility(bool visible) override;
    /// Sizes it for something that far above the floor.
    void SetScale(float floorDistance) const;

    Handle<SceneObject> FollowBone; ///< By default, its parent at creation.
    float BlobShadowSize = 1.0f;
    float DistanceScale = 2.0f; ///< Metres of height for each metre that it grows.
    float offset = 0.1f;        ///< Its lift above the ground, and the lowest that it goes.
    LayerMask GroundLayerMask;
    float rayDist = 5.0f; ///< Counted from a metre above the bone.

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    /// Puts it on the ground under the bone as it is now.
    void Place();

    bool _isVisible = true;
};

} // namespace korvath
