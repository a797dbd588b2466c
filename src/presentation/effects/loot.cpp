/*
 * Throws pieces of loot out of a point and brings them to a target. SpawnLootManager maps the
 * resource to a pool key, picks an impulse for each piece and takes the piece from its pool.
 * WorldLoot then runs its own routine: physics carries it, it rests, and at last its position is
 * driven straight to the target. Collect ends the flight with a sound and an effect and hands the
 * piece back.
 */
#include "presentation/effects/loot.h"

#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "metagame/core/resources.h"
#include "presentation/audio/global_audio_player.h"
#include "presentation/effects/effects_pools_manger.h"
#include "utility/math/math_utilities.h"
#include "utility/pools/pools_manager.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

constexpr float CollectDistance = 0.3f;

} // namespace

KORVATH_DESCRIBE(ResourceLootParticle) {
    type.Field("resource", &Self::resource).Field("key", &Self::key);
}

KORVATH_DESCRIBE(WorldLootParticlesConfig) {
    type.Field("settings", &Self::settings);
}

KORVATH_DESCRIBE(WorldLoot) {
    type.Field("targetVerticalOffset", &Self::targetVerticalOffset)
        .Field("collectSound", &Self::collectSound)
        .Field("collectEffect", &Self::collectEffect)
        .Inject(&Self::Construct);
}

KORVATH_DESCRIBE(SpawnLootManager) {
    type.Field("config", &Self::config)
        .Field("maxSpawnCount", &Self::maxSpawnCount)
        .Field("throwForce", &Self::throwForce)
        .Field("topDropAngle", &Self::topDropAngle)
        .Field("eulerRotation", &Self::eulerRotation)
        .Field("cycleDuration", &Self::cycleDuration);
}

std::string WorldLootParticlesConfig::GetResourceParticleKey(const IResource& resource) const {
    // The first matching entry wins, so a later one for the same kind is never reached.
    for (const ResourceLootParticle& particle : settings) {
        if (particle.resource && particle.resource->IsMatch(resource)) {
            return particle.key;
        }
    }
    return {};
}

void WorldLoot::Construct(EffectsPoolsManger& effects) {
    _effects = effects;
}

void WorldLoot::Throw(Handle<SceneObject> target, Vec3 targetOffset, Vec3 force,
                      Vec3 durationOfStages) {
    _target = target;
    _targetOffset = targetOffset;
    Rigidbody& body = *Object().Get<Rigidbody>();
    // A reused piece may still be kinematic and moving from its last flight. Both are reset before
    // the impulse, so each throw starts alike.
    body.isKinematic = false;
    body.velocity = {};
    body.AddImpulse(force);
    if (Object().IsActiveInHierarchy()) {
        _routine.Start(LifeCycle(durationOfStages));
    }
}

Routine WorldLoot::LifeCycle(Vec3 durationOfStages) {
    emitEvent.Invoke();
    // The empty callback makes this a plain wait while physics carries the piece.
    co_await CoroutineExtention::StartLerp(durationOfStages.x, {});
    co_await Seconds(durationOfStages.y);
    // Physics has to let go here, or gravity and collisions would work against the positions that
    // Glide sets.
    Object().Get<Rigidbody>()->isKinematic = true;
    co_await CoroutineExtention::StartLerp(durationOfStages.z,
                                           [this](float progress) { Glide(progress); });
    // Covers a glide that ends further off than CollectDistance. If Glide has collected the piece
    // already, the check in Collect makes this harmless.
    Collect();
}

void WorldLoot::Glide(float progress) {
    if (!_target) {
        // Whoever earned it has gone with the level.
        ReturnElement();
        return;
    }
    const Vec3 goal = _target->Position() + _targetOffset +
                      axis::Up * targetVerticalOffset * _target->LocalScale().y;
    // Lerps from the current position, not from the start, so the piece speeds up towards a goal
    // that may move. From 10 metres, a progress of 0.1 leaves 9, and 0.2 then leaves 7.2.
    Object().SetPosition(Lerp(Object().Position(), goal, progress));
    if (Distance(Object().Position(), goal) <= CollectDistance) {
        Collect();
    }
}

void WorldLoot::Collect() {
    // An inactive piece counts as collected, so the event, sound and effect do not come twice.
    if (!Object().IsActiveInHierarchy()) {
        return;
    }
    collectEvent.Invoke();
    GlobalAudioPlayer::PlaySFXAtPosition(collectSound, Object().Position());
    _effects->PlayAt(collectEffect.tag, Object().Position());
    _routine.Stop();
    ReturnElement();
}

void SpawnLootManager::Spawn(const IResource& resource, Vec3 point, int count,
                             Handle<SceneObject> target, Vec3 targetOffset) const {
    const int pieces = std::min(count, maxSpawnCount);
    const std::string key = config.GetResourceParticleKey(resource);
    // A count of zero or less throws nothing, and the division by pieces below is never reached
    // with zero.
    for (int piece = 0; piece < pieces; ++piece) {
        const float strength = Vector2Utility::GetRandom(throwForce, Random::Cosmetic());
        const float upward = Vector2Utility::GetRandom(topDropAngle, Random::Cosmetic());
        const Quat heading =
            AngleAxis(360.0f * static_cast<float>(piece) / static_cast<float>(pieces), axis::Up);
        // Four pieces head out at 0, 90, 180 and 270 degrees. An upward share of 0.4 gives (0.6,
        // 0.4, 0), which is normalised so that strength alone sets the size of the impulse.
        SpawnLoot(key, heading * Normalized(Vec3(1.0f - upward, upward, 0.0f)) * strength, point,
                  target, targetOffset);
    }
}

void SpawnLootManager::SpawnLoot(const std::string& key, Vec3 force, Vec3 initialPosition,
                                 Handle<SceneObject> target, Vec3 targetOffset) const {
    const auto loot = PoolsManager::Instance()->RetrieveElement<WorldLoot>(
        key, [&](WorldLoot& piece) { piece.Object().SetPositionAndRotation(initialPosition, {}); });
    if (loot) {
        loot->Object().Get<Rigidbody>()->angularVelocity =
            axis::Up * Vector2Utility::GetRandom(eulerRotation, Random::Cosmetic());
        loot->Throw(target, targetOffset, force, cycleDuration);
    }
}

} // namespace korvath
