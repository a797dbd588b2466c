#pragma once

#include "engine/physics/contact_ledger.h"

#include <memory>
#include <vector>

namespace korvath {

class PhysicsWorld;
class Rigidbody;

/// Moves the free rigid bodies. Bullet's solver is shown only those and the solids right around
/// them, so the size of the scene does not matter.
class RigidbodySimulation {
public:
    explicit RigidbodySimulation(PhysicsWorld& world);
    ~RigidbodySimulation();

    /// The body takes part until it is disabled or destroyed.
    void Add(Rigidbody& body);
    /// Advances the bodies, and answers with everything that they now touch.
    ContactLedger::Touches Step(float deltaTime);

private:
    struct Solver;
    class Proxy;
    struct Member;

    void Prepare(Member& member);
    void GatherObstacles(float deltaTime);
    void AdvanceToImpact(Member& member, float deltaTime);
    ContactLedger::Touches ReadTouches() const;

    PhysicsWorld& _world;
    std::unique_ptr<Solver> _solver;
    std::vector<Member> _members;
    std::map<std::uint64_t, std::unique_ptr<Proxy>> _obstacles; ///< By collider serial.
};

} // namespace korvath
