#pragma once

#include "engine/animation/humanoid.h"
#include "utility/pools/pool_container.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class ParticleSystem;
class SkinnedMeshRenderer;
struct EffectPreset;

/// Names an effect of the effects dictionary. Content writes it as the tag.
struct EffectSelector {
    std::string tag;

    static EffectSelector FromJson(const Json& json);
    Json ToJson() const { return tag; }
    const std::string& ToString() const { return tag; }
};

/// The effects by tag. Several templates under one tag are variants.
struct EffectsDictionaryStorage {
    struct EffectContainer {
        std::string tag;
        std::vector<TemplateRef> prefabs;
    };

    std::vector<EffectContainer> list;
    /// Every template in this folder of content/ whose root is an effect is added, with its id as
    /// the tag.
    std::string folder;
};

/// A visual effect, which returns itself to its pool after its lifetime.
class EffectPoolableElement : public AbstractPoolableElement {
public:
    /// A preset that gives no lifetime leaves the template's own.
    void TakeLifetime(const EffectPreset& preset);

    float lifetime = 1.0f; ///< Seconds of game time. Set it before the element is switched on.

protected:
    void OnRetrieved() override;
    void OnReturned() override;

private:
    /// Not on its own object, which is switched off along with whatever it is attached to.
    CoroutineContainer _lifeRoutine;
    float _templateLifetime = 0.0f;

    void OnCreate() override { _templateLifetime = lifetime; }
};

/// Being a class of its own, it is pooled apart from plain effects of the same tag.
class ParticlesPoolableEffect final : public EffectPoolableElement {};

/// How a unit shows an effect.
struct EffectPreset : Asset {
    EffectSelector effect;
    float lifetime = 0.0f; ///< Seconds.
    /// Particles start on the unit's skin, or on the skin named `customMeshName`.
    bool useUnitMesh = false;
    bool useCustomMesh = false;
    std::string customMeshName;
    bool attachToBoneRotation = false;    ///< It becomes a child of the bone.
    bool attachToBoneTranslation = false; ///< It moves with the unit, whose axes `offset` is in.
    HumanoidBone bone{};
    std::string nonHumanoidBone; ///< When set, the path of the bone to use instead.
    Vec3 offset;
    bool boneRotation = false; ///< It starts turned as the bone is, not as the unit is.
    Vec3 rotation;
    bool setScale = false;
    Vec3 scale{1.0f};
};

class ParticleSystemUtility {
public:
    /// Makes the system emit from the mesh's surface.
    static void SetSkinnedMesh(ParticleSystem& particleSystem,
                               Handle<SkinnedMeshRenderer> meshRenderer);
};

} // namespace korvath
