#pragma once

#include "engine/animation/humanoid.h"
#include "engine/core/math.h"
#include "services/haptics/haptic_effect_preset.h"
#include "units/contracts/feedback_settings.h"
#include "units/contracts/unit_reaction.h"
#include "utility/pools/effect_pool.h"

namespace korvath {

class IActiveSkill;
class IUnit;

struct DamageData {
    std::vector<DamageAttribute> Attributes;
    float damage = 0.0f; ///< Health points, before the sender's multipliers.

    bool Has(DamageAttribute attribute) const;
    /// The attribute names, each followed by a blank.
    std::string ToString() const;
};

/// How a hit looks, sounds and feels on its target. An animation index of -1 means "any".
struct DamageEffects {
    bool slowMotion = false;
    SlowMotionSettings slowMotionConfig;
    ZoomSettings zoom;
    float shakeCamera = 0.0f;
    int knockDownAnimationIndex = 0;
    int hitAnimationIndex = -1;
    int deathAnimationIndex = -1;
    HumanoidBone targetBone{};
    bool showFX = true;
    bool detachEffect = false; ///< Leaves the effect in the world instead of on `targetBone`.
    EffectSelector effect{"hitEffect"};
    SoundKey sound;
    korvath::HapticEffectPreset HapticEffectPreset;
};

/// The box in front of the attacker in which a blow finds its targets.
struct DamageCollider {
    float size =
        0.0f;      ///< The edge of a cube, used when `collider` is zero. Grows with the attacker.
    Vec3 collider; ///< Width, height and depth. Does not grow with the attacker.
    float forwardOffset = 0.0f;
    float heightOffset = 0.0f;

    Vec3 GetPosition(Vec3 anchorPosition, float scale, Vec3 dir) const;
    Vec3 GetSize(float scale) const;
};

/// The reactions that the target plays, in order. A copy clones every entry.
struct ReactionsDataPack {
    ReactionSequence Reactions;

    ReactionsDataPack() = default;
    ReactionsDataPack(const ReactionsDataPack& other);
    ReactionsDataPack(ReactionsDataPack&&) = default;
    ReactionsDataPack& operator=(const ReactionsDataPack& other);
    ReactionsDataPack& operator=(ReactionsDataPack&&) = default;
};

/// Filled in for each sending, never configured.
struct DamageTemporaryData {
    Handle<IUnit> Inflictor;
    Handle<IActiveSkill> Skill;
    int Priority = 0; ///< Interrupts a running skill whose break priority is no higher.
};

/// One attack, from the skill that strikes to the target that reacts. Every stage works on its own
/// copy, so that none changes what another, or the configuration, sees.
struct DamageObject {
    AnimatorTriggerInfo attackTrigger; ///< The clip with which the attacker plays it.
    DamageData data;
    DamageEffects effects;
    DamageCollider collider;
    ReactionsDataPack reactions;
    DamageTemporaryData TemporaryData;
};

/// Anything that can be hit: units and breakable props.
class IDamagable : public virtual Tracked {
public:
    virtual void TakeHit(const DamageObject& damageObject) = 0;
};

} // namespace korvath
