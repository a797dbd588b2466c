#pragma once

#include "engine/core/event.h"
#include "units/contracts/feedback_settings.h"
#include "utility/pools/effect_pool.h"
#include "utility/scenes/singletone.h"

#include <memory>

namespace korvath {

class EffectsPoolsManger;
class IResource;

struct ResourceLootParticle {
    std::shared_ptr<IResource> resource; ///< Only its kind counts.
    std::string key;                     ///< The pool of its WorldLoot.
};

struct WorldLootParticlesConfig {
    std::vector<ResourceLootParticle> settings;

    /// Empty for a kind of resource that is not listed.
    std::string GetResourceParticleKey(const IResource& resource) const;
};

/// One piece of loot, for show: it is thrown, lies still, and then glides to whoever earned it.
/// Its object needs a Rigidbody.
class WorldLoot final : public PoolableElement {
public:
    void Construct(EffectsPoolsManger& effects);
    /// `durationOfStages` is the game seconds of the throw, the rest and the glide.
    void Throw(Handle<SceneObject> target, Vec3 targetOffset, Vec3 force, Vec3 durationOfStages);
    /// Ends its flight and returns it to its pool.
    void Collect();

    float targetVerticalOffset = 0.0f; ///< Grows with the target's scale.
    SoundKey collectSound;
    EffectSelector collectEffect;
    Event<> emitEvent;
    Event<> collectEvent;

private:
    void OnReturned() override { _routine.Stop(); }
    Routine LifeCycle(Vec3 durationOfStages);
    void Glide(float progress);

    Handle<EffectsPoolsManger> _effects;
    Handle<SceneObject> _target;
    Vec3 _targetOffset;
    CoroutineContainer _routine;
};

/// Throws loot out of beaten enemies. It survives scene loads.
class SpawnLootManager final : public Singletone<SpawnLootManager> {
public:
    /// Throws `count` pieces, or as many as are allowed, evenly all round.
    void Spawn(const IResource& resource, Vec3 point, int count, Handle<SceneObject> target,
               Vec3 targetOffset) const;
    /// Does nothing when there is no pool for `key`.
    void SpawnLoot(const std::string& key, Vec3 force, Vec3 initialPosition,
                   Handle<SceneObject> target, Vec3 targetOffset) const;

    WorldLootParticlesConfig config;
    int maxSpawnCount = 0;
    Vec2 throwForce;               ///< The range of the impulse.
    Vec2 topDropAngle{0.1f, 0.4f}; ///< The range of the throw's upward share.
    Vec2 eulerRotation;            ///< The range of the spin, in radians a second.
    Vec3 cycleDuration;            ///< See WorldLoot::Throw.

private:
    void OnCreate() override { Object().SetSurvivesSceneLoad(true); }
};

} // namespace korvath
