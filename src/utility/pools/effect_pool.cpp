/*
 * Fills the effects dictionary and runs an effect's time in use. A preset may set the lifetime
 * before the element is switched on; retrieval then starts a timer that returns the element, and
 * returning stops the timer and restores what the user changed.
 */
#include "utility/pools/effect_pool.h"

#include "engine/content/object_template.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/particle_system.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

void AddEffectsOfFolder(EffectsDictionaryStorage& storage) {
    if (storage.folder.empty()) {
        return;
    }
    for (const std::string& id : ContentLibrary::Current().IdsOf<ObjectTemplate>(storage.folder)) {
        // A template without an effect on its root is skipped silently. Each other one gets an
        // entry of its own, even if `list` already holds that tag.
        if (const TemplateRef prefab(id); prefab->Has<EffectPoolableElement>()) {
            storage.list.push_back({id, {prefab}});
        }
    }
}

} // namespace

KORVATH_DESCRIBE_AS(EffectsDictionaryStorage::EffectContainer, "EffectContainer") {
    type.Field("tag", &Self::tag).Field("prefabs", &Self::prefabs);
}

KORVATH_DESCRIBE(EffectsDictionaryStorage) {
    type.Field("list", &Self::list).Field("folder", &Self::folder).Validate([](Self& self) {
        AddEffectsOfFolder(self);
    });
}

KORVATH_DESCRIBE(EffectPoolableElement) {
    type.Field("lifetime", &Self::lifetime);
}

KORVATH_DESCRIBE(ParticlesPoolableEffect) {}

KORVATH_DESCRIBE(EffectPreset) {
    type.Field("Effect", &Self::effect)
        .Field("Lifetime", &Self::lifetime)
        .Field("UseUnitMesh", &Self::useUnitMesh)
        .Field("UseCustomMesh", &Self::useCustomMesh)
        .Field("CustomMeshName", &Self::customMeshName)
        .Field("AttachToBoneRotation", &Self::attachToBoneRotation)
        .Field("AttachToBoneTranslation", &Self::attachToBoneTranslation)
        .Field("Bone", &Self::bone)
        .Field("NonHumanoidBone", &Self::nonHumanoidBone)
        .Field("Offset", &Self::offset)
        .Field("boneRotation", &Self::boneRotation)
        .Field("Rotation", &Self::rotation)
        .Field("setScale", &Self::setScale)
        .Field("Scale", &Self::scale);
}

EffectSelector EffectSelector::FromJson(const Json& json) {
    // Null gives an empty tag; other values are read as a string.
    return {json.IsNull() ? "" : json.AsString()};
}

void EffectPoolableElement::TakeLifetime(const EffectPreset& preset) {
    // Zero and negative lifetimes count as not given.
    if (preset.lifetime > 0.0f) {
        lifetime = preset.lifetime;
    }
}

void EffectPoolableElement::OnRetrieved() {
    // When the time is up, the pool calls OnReturned, so this routine is stopped from inside its
    // own callback.
    _lifeRoutine.Start(CoroutineExtention::WaitAndStart(lifetime, [this] { ReturnElement(); }));
}

void EffectPoolableElement::OnReturned() {
    // After an early return, a timer left running would cut short the element's next use.
    _lifeRoutine.Stop();
    // What one user set must not carry over to the next.
    lifetime = _templateLifetime;
    // Lets go of the previous user's skin, so that a reused effect does not emit from it.
    for (const Handle<ParticleSystem>& system : Object().GetAllInChildren<ParticleSystem>()) {
        ParticleSystemUtility::SetSkinnedMesh(*system, {});
    }
}

void ParticleSystemUtility::SetSkinnedMesh(ParticleSystem& particleSystem,
                                           Handle<SkinnedMeshRenderer> meshRenderer) {
    // An empty handle takes the mesh away again, as OnReturned does.
    particleSystem.emittingMesh = meshRenderer;
}

} // namespace korvath
