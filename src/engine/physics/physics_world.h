#pragma once

#include "engine/core/event.h"
#include "engine/physics/collider_tree.h"
#include "engine/physics/contact_ledger.h"
#include "engine/scene/layers.h"

#include <array>
#include <memory>
#include <vector>

namespace korvath {

class CharacterController;
class RigidbodySimulation;
struct PhysicsSettings;

/// Keeps every enabled collider and runs the physics step. A step costs only as much as has moved.
/// The game asks its questions through physics.h.
class PhysicsWorld final : public virtual Tracked {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Current();

    /// Sets gravity and the collision matrix. Until then every layer interacts with every other.
    void Configure(const PhysicsSettings& settings);
    Vec3 Gravity() const { return _gravity; }
    /// The layers that stop, and set off the triggers of, an object on `layer`.
    LayerMask InteractingLayers(Layer layer) const;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void NoteChange(Collider& collider);

    /// The colliders on `layers` that `bounds` may touch while it moves by `offset`, by serial.
    std::vector<Collider*> Candidates(const Bounds& bounds, Vec3 offset, LayerMask layers);
    /// The same into `found`, which is emptied first: for callers that keep a list to reuse.
    void Candidates(const Bounds& bounds, Vec3 offset, LayerMask layers,
                    std::vector<Collider*>& found);
    /// The same, for a caller that asks again and again about much the same place and keeps
    /// `near` for it from one question to the next.
    void Candidates(const Bounds& bounds, Vec3 offset, LayerMask layers,
                    std::vector<Collider*>& found, ColliderTreeNeighbourhood& near);

    RigidbodySimulation& Simulation();

private:
    void Step();
    void FileChangedColliders();
    void UpdateTriggers();
    /// Has each character that was placed, turned or resized leave the solid scenery that it is
    /// in, once the frame's skills and tweens have moved what they move, before it is animated.
    void CheckPlacedCharacters();
    bool SetsOffTrigger(const Collider& first, const Collider& second) const;

    Vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::array<LayerMask, Layer::MaxCount> _ignoredLayers;
    ColliderTree _tree;
    /// Round the places lately asked about by those who keep no neighbourhood of their own.
    std::array<ColliderTreeNeighbourhood, 4> _asked;
    size_t _nextAsked = 0;
    std::uint64_t _lastSerial = 0;
    std::vector<Handle<Collider>> _awaitingFiling;
    std::vector<Handle<Collider>> _awaitingTriggerCheck;
    std::vector<Handle<CharacterController>> _characters;
    ContactLedger _triggers{ContactLedger::Kind::Trigger};
    ContactLedger _collisions{ContactLedger::Kind::Collision};
    std::unique_ptr<RigidbodySimulation> _simulation;
    Subscription _stepping;
    Subscription _placementChecks;
};

} // namespace korvath
