/*
 * Holds the enabled colliders in a spatial tree and brings that tree up to date only when someone
 * asks. Changes are queued by NoteChange, and each search by bounds first files the queued ones,
 * so that it sees every move noted so far. In the physics phase the rigid bodies step first, if
 * there are any, and trigger touches are worked out after them from the old touches and the
 * colliders that changed. In the animation phase, characters that are not settled are moved out of
 * solids.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody_simulation.h"
#include "engine/reflection/describe.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <iterator>

namespace korvath {
namespace {

/// Those of `near` on `layers` into `found`, by serial.
void KeepOnLayers(const std::vector<Collider*>& near, LayerMask layers,
                  std::vector<Collider*>& found) {
    // `found` must be a different list from `near`, as it is emptied before `near` is read.
    found.clear();
    found.reserve(near.size());
    std::ranges::copy_if(near, std::back_inserter(found), [&](const Collider* collider) {
        return layers.Contains(collider->Object().GetLayer());
    });
    // Serials rise in the order of enabling, and sorting by them makes the answer independent of
    // how the tree happens to be laid out.
    if (found.size() > 32) {
        std::ranges::sort(found, {}, &Collider::Serial);
        return;
    }
    // Most answers are a handful of colliders, which this orders quickest.
    for (size_t next = 1; next < found.size(); ++next) {
        // The collider is held aside while larger serials shift up one place. With 5, 9, 7 the 7
        // is lifted out, 9 moves into its place, and 7 lands after 5.
        Collider* const collider = found[next];
        size_t place = next;
        for (; place > 0 && found[place - 1]->Serial() > collider->Serial(); --place) {
            found[place] = found[place - 1];
        }
        found[place] = collider;
    }
}

} // namespace

// Both callbacks capture `this`. The subscriptions are the last members, so they are destroyed
// before the state that the callbacks use.
PhysicsWorld::PhysicsWorld()
    : _stepping(Engine::Current().OnPhase(FramePhase::PhysicsSimulation, [this] { Step(); })),
      _placementChecks(
          Engine::Current().OnPhase(FramePhase::Animation, [this] { CheckPlacedCharacters(); })) {}

// Defined here, where RigidbodySimulation is a complete type, because the unique_ptr to it needs
// that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Get<PhysicsWorld>();
}

void PhysicsWorld::Configure(const PhysicsSettings& settings) {
    _gravity = settings.gravity;
    // Starts from an empty matrix, so configuring again replaces the earlier exemptions. Rows for
    // the same layer within one set of settings add up.
    _ignoredLayers = {};
    for (const LayerExemption& exemption : settings.exemptions) {
        LayerMask& row = _ignoredLayers[exemption.layer.Index()];
        row = row | exemption.passesThrough;
        // Mirrors the row, which keeps the matrix symmetric: if layer 3 passes through layer 5,
        // row 3 gains bit 5 and row 5 gains bit 3. InteractingLayers can then be asked from either
        // side.
        for (size_t other = 0; other < _ignoredLayers.size(); ++other) {
            if ((exemption.passesThrough.bits >> other & 1) != 0) {
                _ignoredLayers[other] = _ignoredLayers[other] | exemption.layer;
            }
        }
    }
}

LayerMask PhysicsWorld::InteractingLayers(Layer layer) const {
    return ~_ignoredLayers[layer.Index()];
}

void PhysicsWorld::Add(Collider& collider) {
    collider._world = this;
    // Serials start at 1, leaving 0 for a collider that is not in the world. One that is removed
    // and added again gets a new serial and so comes last in query results.
    collider._serial = ++_lastSerial;
    NoteChange(collider);
    if (auto* const character = dynamic_cast<CharacterController*>(&collider)) {
        _characters.emplace_back(character);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    // Leaves the tree at once, unlike adding, which waits for the next filing. Clearing the entry
    // matters because the collider may still be queued, and filing would otherwise move an entry
    // that is gone.
    if (collider._treeEntry) {
        _tree.Remove(std::exchange(collider._treeEntry, nullptr));
    }
    collider._world = {};
    collider._serial = 0;
}

void PhysicsWorld::NoteChange(Collider& collider) {
    // Each flag says that the collider is already in that queue, so ten moves between two queries
    // queue it once. There are two queues because any search empties the first, but only the
    // physics step empties the second.
    if (!std::exchange(collider._awaitsFiling, true)) {
        _awaitingFiling.emplace_back(&collider);
    }
    if (!std::exchange(collider._awaitsTriggerCheck, true)) {
        _awaitingTriggerCheck.emplace_back(&collider);
    }
}

std::vector<Collider*> PhysicsWorld::Candidates(const Bounds& bounds, Vec3 offset,
                                                LayerMask layers) {
    std::vector<Collider*> found;
    Candidates(bounds, offset, layers, found);
    return found;
}

void PhysicsWorld::Candidates(const Bounds& bounds, Vec3 offset, LayerMask layers,
                              std::vector<Collider*>& found) {
    FileChangedColliders();
    // Many questions are asked again and again round a few places, such as where the characters
    // stand; the long ones go to the tree.
    const Vec3 size = bounds.max - bounds.min + glm::abs(offset);
    // The whole stretch is measured, movement included: a box 1 wide moved by 7 spans 8 and uses a
    // kept neighbourhood, moved by 7.5 it does not. The negated test sends a NaN to the tree as
    // well.
    if (!(std::max({size.x, size.y, size.z}) <= 8.0f)) {
        KeepOnLayers(_tree.Along(bounds, offset, layers), layers, found);
        return;
    }
    const auto covering = std::ranges::find_if(_asked, [&](const ColliderTreeNeighbourhood& near) {
        return _tree.Covers(near, bounds, offset, layers);
    });
    // When no kept neighbourhood covers the question, the four are reused in turn, 0, 1, 2, 3 and
    // then 0 again. The counter advances only in that case.
    ColliderTreeNeighbourhood& near =
        covering != _asked.end() ? *covering : _asked[_nextAsked++ % _asked.size()];
    KeepOnLayers(_tree.Along(bounds, offset, layers, near), layers, found);
}

void PhysicsWorld::Candidates(const Bounds& bounds, Vec3 offset, LayerMask layers,
                              std::vector<Collider*>& found, ColliderTreeNeighbourhood& near) {
    // With a neighbourhood of its own, the caller neither uses nor displaces the four shared ones.
    FileChangedColliders();
    KeepOnLayers(_tree.Along(bounds, offset, layers, near), layers, found);
}

RigidbodySimulation& PhysicsWorld::Simulation() {
    // Created on first request. Until then Step skips rigid bodies altogether.
    if (!_simulation) {
        _simulation = std::make_unique<RigidbodySimulation>(*this);
    }
    return *_simulation;
}

void PhysicsWorld::Step() {
    if (_simulation) {
        _collisions.Replace(_simulation->Step(Time::PhysicsStep));
    }
    // Comes after the simulation so that triggers are judged by where the bodies are at the end of
    // the step.
    UpdateTriggers();
}

void PhysicsWorld::CheckPlacedCharacters() {
    // Serial 0 marks a character that Remove has taken out; it is appended again when it is next
    // added.
    std::erase_if(_characters, [](const Handle<CharacterController>& each) {
        return !each || each->Serial() == 0;
    });
    // A check may place another character, which the next frame sees to.
    for (size_t index = 0; index < _characters.size(); ++index) {
        // Goes by index, since an iterator would not survive the list growing during a check.
        if (CharacterController& character = *_characters[index]; !character.IsSettled()) {
            character.KeepOutOfSolids();
        }
    }
}

void PhysicsWorld::FileChangedColliders() {
    for (const Handle<Collider>& collider : _awaitingFiling) {
        if (!collider) {
            continue;
        }
        // Cleared even for a collider that was removed meanwhile, which has neither entry nor
        // world and is not filed. With the flag left set, NoteChange would never queue it again.
        collider->_awaitsFiling = false;
        if (collider->_treeEntry) {
            _tree.Move(collider->_treeEntry, collider->WorldBounds());
        } else if (collider->_world) {
            collider->_treeEntry = _tree.Insert(*collider, collider->WorldBounds());
        }
    }
    _awaitingFiling.clear();
}

void PhysicsWorld::UpdateTriggers() {
    ContactLedger::Touches touches;
    // Old touches are all tested again, whether or not their colliders moved, since a layer or a
    // listener may have changed too. Whatever fails is left out of the new set.
    for (const auto& [key, touch] : _triggers.Current()) {
        if (touch.first && touch.second &&
            ContactLedger::KeyOf(*touch.first, *touch.second) == key &&
            SetsOffTrigger(*touch.first, *touch.second)) {
            touches.emplace(key, touch);
        }
    }

    // Must precede the loop, which starts its search from the tree entry of each changed collider;
    // a newly added one gets its entry only here.
    FileChangedColliders();
    // Takes the queue and leaves an empty one, so that a change noted during the loop waits for
    // the next step instead of altering the list being read.
    for (const Handle<Collider>& changed : std::exchange(_awaitingTriggerCheck, {})) {
        if (!changed) {
            continue;
        }
        changed->_awaitsTriggerCheck = false;
        if (!changed->_world) {
            continue;
        }
        const LayerMask layers = InteractingLayers(changed->Object().GetLayer());
        // Which one is met first makes no difference, so the tree's answer needs no sorting.
        for (Collider* const other :
             _tree.AlongFrom(changed->_treeEntry, changed->WorldBounds(), Vec3(0.0f), layers)) {
            // Most pairs hold no trigger, which is the quickest thing to ask.
            if (!changed->IsTrigger() && !other->IsTrigger()) {
                continue;
            }
            const ContactLedger::Key key = ContactLedger::KeyOf(*changed, *other);
            // A key already in the set settles the pair, which saves the exact test. The search
            // may also yield colliders of the same object, which SetsOffTrigger turns down.
            if (layers.Contains(other->Object().GetLayer()) && !touches.contains(key) &&
                SetsOffTrigger(*changed, *other)) {
                touches.emplace(key, Touch{changed, other});
            }
        }
    }
    _triggers.Replace(std::move(touches));
}

// Ordered from cheap to dear, so that the shapes are measured only for pairs that pass everything
// else. A listener on either object is enough, and touching at distance 0 counts.
bool PhysicsWorld::SetsOffTrigger(const Collider& first, const Collider& second) const {
    SceneObject& one = first.Object();
    SceneObject& another = second.Object();
    return (first.IsTrigger() || second.IsTrigger()) && &one != &another &&
           InteractingLayers(one.GetLayer()).Contains(another.GetLayer()) &&
           (one.Get<ITriggerListener>() || another.Get<ITriggerListener>()) &&
           Separation(first.Shape(), second.Shape()).distance <= 0.0f;
}

KORVATH_DESCRIBE(LayerExemption) {
    type.Field("layer", &Self::layer).Field("passesThrough", &Self::passesThrough);
}

KORVATH_DESCRIBE(PhysicsSettings) {
    type.Field("gravity", &Self::gravity).Field("exemptions", &Self::exemptions);
}

} // namespace korvath
