/*
 * Opens and closes the cone at a strand's end by moving its scale and tint between two keys. Two
 * routines drive this, and starting either one stops the other, so they never write the same scale
 * and colour in turn.
 */
#include "presentation/web_strands/web_cone_effect.h"

#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

KORVATH_DESCRIBE(WebConeAnimationKeyData) {
    type.Field("scale", &Self::scale).Field("color", &Self::color);
}

KORVATH_DESCRIBE(WebConeAnimationData) {
    type.Field("key1", &Self::key1).Field("key2", &Self::key2).Field("curve", &Self::curve);
}

KORVATH_DESCRIBE(WebConeEffect) {
    type.Field("coneHeight", &Self::coneHeight)
        .Field("spawnAnimation", &Self::spawnAnimation)
        .Field("destroyAnimation", &Self::destroyAnimation)
        .Field("meshAnimator", &Self::meshAnimator)
        .Field("spawnTriggerName", &Self::spawnTriggerName)
        .Field("showDuration", &Self::showDuration);
}

void WebConeEffect::OnCreate() {
    // The first key is applied before hiding, so the cone already has its starting size and tint
    // when it is shown.
    ApplyKeyAnimationValues(spawnAnimation.key1);
    Object().SetActive(false);
}

float WebConeEffect::AnimationDuration() const {
    // Falls back to showDuration when there is no animator or it has no clip for the trigger.
    const ClipSummary* clip = meshAnimator ? meshAnimator->FindClip(spawnTriggerName, 0) : nullptr;
    return clip ? clip->duration : showDuration;
}

void WebConeEffect::SetPosition(Vec3 position, Vec3 lookDirection) {
    Object().SetPosition(position);
    Object().SetForward(lookDirection);
}

void WebConeEffect::SpawnAnimation() {
    if (_spawnRoutine.IsPlaying()) {
        return;
    }
    Object().SetActive(true);
    if (meshAnimator) {
        meshAnimator->SetTrigger(spawnTriggerName);
    }
    _despawnRoutine.Stop();
    _spawnRoutine.Start(Animate(spawnAnimation, AnimationDuration()));
}

void WebConeEffect::DespawnAnimation(float duration) {
    // A second call does not change the running fade, even if it brings another duration.
    if (!_despawnRoutine.IsPlaying()) {
        _spawnRoutine.Stop();
        _despawnRoutine.Start(Animate(destroyAnimation, duration));
    }
}

Routine WebConeEffect::Animate(const WebConeAnimationData& animation, float duration) const {
    // The animation is captured by reference and read on later frames, so pass one that lives as
    // long as this component, as its own two fields do; a temporary would be gone by then.
    return CoroutineExtention::StartLerp(duration, [this, &animation](float progress) {
        ApplyKeyAnimationValues(animation.GetCurrentKey(progress));
    });
}

void WebConeEffect::SetColor(Color color) const {
    // Hidden meshes are included, because the tint can be set while the cone is still inactive, as
    // a timeline strand does before its cone opens.
    for (const Handle<Renderer>& mesh : Object().GetAllInChildren<Renderer>(Inactive::Include)) {
        // The engine's shaders read the second name.
        mesh->OwnMaterial().SetColor("_TintColor", color);
        mesh->OwnMaterial().SetColor("_Color", color);
    }
}

void WebConeEffect::ApplyKeyAnimationValues(const WebConeAnimationKeyData& key) const {
    Object().SetLocalScale(key.scale);
    SetColor(key.color);
}

} // namespace korvath
