/*
 * Gives the scenery's props their behaviour: a barrier that glows near the hero, a prop that
 * breaks when hit, and a wall that notices the hero leaving. The barrier works from a mesh outline
 * gathered once at its start and feeds its material from there. The prop and the wall act only
 * when a hit or a trigger exit reaches them. The descriptions at the end expose the fields by name
 * and have the barrier receive its unit factory.
 */
#include "levels/objects/level_objects.h"

#include "engine/content/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/audio/global_audio_player.h"
#include "units/factory/unit_factory.h"
#include "units/unit_utils.h"

#include <limits>

namespace korvath {
namespace {

constexpr Vec3 DroppedItemVelocity{0.0f, 8.0f, 0.0f};

/// Removes what a broken prop has left behind.
struct Debris final : Component {
    float lifetime = 1.0f; ///< Seconds.

    void OnStart() override { Object().DestroyAfter(lifetime); }
};

} // namespace

void BarrierController::Construct(IUnitFactory* unitFactory) {
    _unitFactory = unitFactory;
}

void BarrierController::OnStart() {
    _renderer = Object().Get<MeshRenderer>();
    _outline = _renderer->VertexPositions();
    // The comparison is exact, so a vertex at height 0.001 is left out of the outline.
    std::erase_if(_outline, [](Vec3 vertex) { return vertex.y != 0.0f; });
    // OnUpdate skips the glow while nothing is drawn, so the material is brought up to date as
    // drawing starts.
    Engine::Current().OnDrawingStarts().Add(this, [this] {
        if (IsActiveAndEnabled()) {
            Glow();
        }
    });
}

void BarrierController::OnUpdate() {
    // The glow is for the eye alone.
    if (Engine::Current().IsDrawn()) {
        Glow();
    }
}

void BarrierController::Glow() {
    // With no hero, the material keeps the values it was last given.
    const Handle<IUnit> hero = _unitFactory ? _unitFactory->Player() : nullptr;
    if (!hero || !_renderer) {
        return;
    }
    const Vec3 position = hero->Position();
    float closest = std::numeric_limits<float>::max();
    // The distance is to the nearest vertex, not to the edge between two: a hero on the edge
    // halfway between vertices 10 apart reads 5. A coarse outline thus glows later along its
    // edges.
    for (const Vec3& vertex : _outline) {
        closest = std::min(closest, Distance(Object().TransformPoint(vertex), position));
    }
    Material& material = _renderer->OwnMaterial();
    material.SetFloat("_ClosestDistance", closest);
    material.SetVector("_Position", Vec4(position, 0.0f));
}

void BreakableObject::OnStart() {
    Object().SetLayer(Layer::Named("DestroyableObject"));
}

void BreakableObject::TakeHit(const DamageObject& damageObject) {
    // Further hits on a prop already on its way out are ignored, so it cannot drop a second item.
    if (Object().IsBeingDestroyed()) {
        return;
    }
    const Vec3 position = Object().Position();
    if (!hitSFX.empty()) {
        GlobalAudioPlayer::PlaySFXAtPosition(hitSFX, position);
    }
    if (destroyedGO) {
        const Handle<SceneObject> debris = destroyedGO->Instantiate({.position = position});
        if (const Handle<IUnit> attacker = damageObject.TemporaryData.Inflictor;
            attacker && orientToImpactDir) {
            // Only x decides: an attacker at 2 and a prop at 5 give -1, which turns the debris
            // backwards.
            debris->SetForward(axis::Forward * Sign(attacker->Position().x - position.x));
        }
    }
    // A chance of 25 passes for draws below 25, and a chance of 0 never passes.
    if (spawnItem && spawnChance > static_cast<float>(Random::Shared().Range(0, 100))) {
        spawnItem->Instantiate<Rigidbody>({.position = position})->velocity = DroppedItemVelocity;
    }
    if (destroyOnHit) {
        Object().Destroy();
    }
}

void TriggerWall::InitCollider(Vec3 size, bool isTrigger) {
    if (!trigger) {
        trigger = Object().GetOrAdd<BoxCollider>();
    }
    trigger->SetIsTrigger(isTrigger);
    trigger->SetSize(size);
}

void TriggerWall::OnTriggerExit(Collider& other) {
    const SceneObject& leaver = other.Object();
    // With the wall at x = 10, a hero leaving at 9 runs the action and one leaving at 11 does not.
    // The action is kept, so it runs again on the next such exit.
    if (_exitAction && leaver.Tag() == UnitUtils::PlayerLayer().Name() &&
        leaver.Position().x < Object().Position().x) {
        _exitAction();
    }
}

KORVATH_DESCRIBE(BarrierController) {
    type.Inject(&Self::Construct);
}
KORVATH_DESCRIBE(BreakableObject) {
    type.Field("hitSFX", &Self::hitSFX)
        .Field("destroyedGO", &Self::destroyedGO)
        .Field("orientToImpactDir", &Self::orientToImpactDir)
        .Field("spawnItem", &Self::spawnItem)
        .Field("spawnChance", &Self::spawnChance)
        .Field("destroyOnHit", &Self::destroyOnHit);
}
KORVATH_DESCRIBE(Debris) {
    type.Field("lifetime", &Self::lifetime);
}
KORVATH_DESCRIBE(TriggerWall) {
    type.Field("trigger", &Self::trigger);
}

} // namespace korvath
