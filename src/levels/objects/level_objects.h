#pragma once

#include "engine/content/asset_ref.h"
#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "units/contracts/damage_object.h"

namespace korvath {

class BoxCollider;
class IUnitFactory;
class MeshRenderer;

/// Tells its material how near the hero is, so that the world's edge shows only up close.
class BarrierController final : public Component {
public:
    /// Without a factory, as in the art viewer, there is never a hero.
    void Construct(IUnitFactory* unitFactory);

private:
    void OnStart() override;
    void OnUpdate() override;
    /// Tells the curtain's material how near the hero is.
    void Glow();

    Handle<IUnitFactory> _unitFactory;
    Handle<MeshRenderer> _renderer;
    std::vector<Vec3> _outline; ///< The mesh's vertices at its own height 0.
};

/// A prop that answers every hit with a sound, debris and perhaps an item.
class BreakableObject final : public Component, public IDamagable {
public:
    void TakeHit(const DamageObject& damageObject) override;

    std::string hitSFX;
    TemplateRef destroyedGO;
    bool orientToImpactDir = false; ///< Turns the debris by the side on which the attacker stands.
    TemplateRef spawnItem;          ///< Needs a Rigidbody.
    float spawnChance = 100.0f;     ///< Percent.
    bool destroyOnHit = false;

private:
    void OnStart() override;
};

/// Runs an action when the hero leaves its trigger on the side of lower x.
class TriggerWall final : public Component, public ITriggerListener {
public:
    void SetAction(std::function<void()> exitAction) { _exitAction = std::move(exitAction); }
    /// Adds the collider if there is none yet.
    void InitCollider(Vec3 size, bool isTrigger);
    Handle<BoxCollider> Trigger() const { return trigger; }

    Handle<BoxCollider> trigger;

private:
    void OnTriggerExit(Collider& other) override;

    std::function<void()> _exitAction;
};

} // namespace korvath
