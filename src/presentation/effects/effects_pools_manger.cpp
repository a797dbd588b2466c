/*
 * Plays pooled visual effects by tag. The manager fills its pools from the storage's prefab lists,
 * and Play fetches an element and has the caller's function set it up. EffectInvoker uses that to
 * place a preset's effect relative to its own object.
 */
#include "presentation/effects/effects_pools_manger.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(EffectInvoker) {
    type.Inject(&Self::Construct).Method("PlayEffect", [](Self& self, const std::string& id) {
        self.PlayEffect(AssetRef<EffectPreset>(id).Get());
    });
}

EffectsPoolsManger::EffectsPoolsManger(const EffectsDictionaryStorage& storage,
                                       Container& container) {
    for (const auto& [tag, prefabs] : storage.list) {
        for (const TemplateRef& prefab : prefabs) {
            AddPrefab(tag, prefab, "Pool.", container);
        }
    }
}

Handle<EffectPoolableElement>
EffectsPoolsManger::Play(std::string_view tag,
                         std::function<void(EffectPoolableElement&)> prepare) {
    return RetrieveElement<EffectPoolableElement>(std::string(tag), std::move(prepare));
}

Handle<EffectPoolableElement> EffectsPoolsManger::PlayAt(std::string_view tag, Vec3 position,
                                                         Quat rotation) {
    // Captures the arguments by reference, so the function must run before this call returns and
    // must not be kept.
    return Play(tag, [&](EffectPoolableElement& effect) {
        effect.Object().SetPositionAndRotation(position, rotation);
    });
}

void EffectInvoker::PlayEffect(const EffectPreset* preset) const {
    if (preset == nullptr) {
        return;
    }
    _effects->Play(preset->effect.tag, [&](EffectPoolableElement& element) {
        SceneObject& effect = element.Object();
        element.TakeLifetime(*preset);
        if (preset->setScale) {
            effect.SetLocalScale(preset->scale);
        }
        const Quat rotation = Object().Rotation();
        // With attachToBoneTranslation the offset turns with the object: one metre forward on an
        // object turned half round lands behind it in world terms. Otherwise the offset keeps to
        // the world's axes.
        const Vec3 offset =
            preset->attachToBoneTranslation ? rotation * preset->offset : preset->offset;
        effect.SetPositionAndRotation(Object().Position() + offset,
                                      rotation * Euler(preset->rotation));
        // Either flag alone makes the effect a child of this object.
        if (preset->attachToBoneRotation || preset->attachToBoneTranslation) {
            effect.SetParent(Object());
        }
    });
}

} // namespace korvath
