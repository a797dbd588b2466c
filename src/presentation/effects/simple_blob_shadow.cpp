/*
 * Lays a flat mesh on the ground below a bone, tilted to the surface found there by casting rays
 * down. Place does the work for two callers: the late update, in frames that are drawn, and the
 * engine's drawing-starts event, which takes the bone's position at that moment.
 */
#include "presentation/effects/simple_blob_shadow.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/renderer.h"

namespace korvath {

KORVATH_DESCRIBE(SimpleBlobShadow) {
    type.Field("FollowBone", &Self::FollowBone)
        .Field("BlobShadowSize", &Self::BlobShadowSize)
        .Field("DistanceScale", &Self::DistanceScale)
        .Field("offset", &Self::offset)
        .Field("GroundLayerMask", &Self::GroundLayerMask)
        .Field("rayDist", &Self::rayDist);
}

void SimpleBlobShadow::OnCreate() {
    if (!FollowBone) {
        FollowBone = Object().Parent();
    }
    Engine::Current().OnDrawingStarts().Add(this, [this] {
        if (IsActiveAndEnabled()) {
            Place();
        }
    });
}

void SimpleBlobShadow::ChangeVisibility(bool visible) {
    if (std::exchange(_isVisible, visible) != visible) {
        Object().GetInChildren<Renderer>(Inactive::Include)->SetEnabled(visible);
    }
}

// With the default fields, a floor distance of 3 gives 1 + 3 / 2 = 2.5 on every axis.
void SimpleBlobShadow::SetScale(float floorDistance) const {
    Object().SetLocalScale(Vec3(BlobShadowSize + floorDistance / DistanceScale));
}

void SimpleBlobShadow::OnLateUpdate() {
    // Only the picture needs it, and its rays cost more than the rest of a shadow.
    if (Engine::Current().IsDrawn()) {
        Place();
    }
}

void SimpleBlobShadow::Place() {
    if (!FollowBone || !_isVisible) {
        return;
    }
    const Vec3 bone = FollowBone->Position();
    // The start above the bone also finds ground slightly higher than it; a length of 5 then
    // reaches 4 metres below. The hit nearest to the bone wins, not the first along the ray.
    const auto hits = Physics::RaycastAll({bone + axis::Up, axis::Down}, rayDist,
                                          {GroundLayerMask, Triggers::Ignore});
    const auto nearest = std::ranges::min_element(
        hits, {}, [&](const RaycastHit& hit) { return Distance(hit.point, bone); });
    const bool hasGround = nearest != hits.end();
    // Without ground it lies level at the bone's height. Ground at -2 with an offset of 0.1 gives
    // -1.9, which the max below raises to 0.1.
    const float height = hasGround ? nearest->point.y + offset : bone.y;
    Object().SetPositionAndRotation(
        {bone.x, std::max(height, offset), bone.z},
        FromToRotation(axis::Up, hasGround ? nearest->normal : axis::Up));
}

} // namespace korvath
