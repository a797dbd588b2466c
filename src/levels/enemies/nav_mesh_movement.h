#pragma once

#include "engine/core/handle.h"
#include "engine/navigation/nav_mesh.h"
#include "levels/enemies/enemy_tactic.h"
#include "levels/ground_geometry.h"

#include <optional>
#include <vector>

namespace korvath {

class EnemyController;
class IActiveEnemyProvider;
class IUnit;
class NavMeshAgent;
class UnitBody;

/// Finds an enemy's way. The enemy's own unit movement does the walking.
class IEnemyMovement {
public:
    virtual ~IEnemyMovement() = default;
    virtual NavMeshAgent& Agent() = 0;
    /// The corners of the last complete path.
    virtual const std::vector<Vec3>& Path() const = 0;
    /// Level, towards the path's next corner; zero when no path leads all the way.
    virtual Vec3 GetDirection(Vec3 destinationPoint, float speed) = 0;
    /// The same, but nothing when no path leads all the way.
    virtual std::optional<Vec3> DirectionTo(Vec3 destinationPoint, float speed) = 0;
    virtual bool CanReachPosition(Vec3 destinationPoint) = 0;
    /// Pushes the point out of other enemies and snaps it on to the mesh.
    virtual Vec3 ValidatePoint(Vec3 point) = 0;
    /// One step; true once the enemy has arrived.
    virtual bool MoveToPosition(Vec3 position, bool isRun) = 0;
    /// Only a spawning enemy may cross the spawn zone.
    virtual void SetTactic(EnemyTactic tactic) = 0;
    virtual void StopMovement() = 0;
};

class NavMeshMovement final : public IEnemyMovement {
public:
    NavMeshMovement(EnemyController& enemy, IActiveEnemyProvider& activeEnemyProvider)
        : _enemy(enemy), _activeEnemyProvider(activeEnemyProvider) {}

    NavMeshAgent& Agent() override;
    const std::vector<Vec3>& Path() const override { return _path; }
    Vec3 GetDirection(Vec3 destinationPoint, float speed) override;
    std::optional<Vec3> DirectionTo(Vec3 destinationPoint, float speed) override;
    bool CanReachPosition(Vec3 destinationPoint) override;
    Vec3 ValidatePoint(Vec3 point) override;
    bool MoveToPosition(Vec3 position, bool isRun) override;
    void SetTactic(EnemyTactic tactic) override;
    void StopMovement() override;

private:
    /// Another enemy's body, found once for as long as the same enemy stays in the same place in
    /// the list of active ones.
    struct OtherBody {
        Handle<EnemyController> enemy;
        const UnitBody* body = nullptr;
    };

    const UnitBody* FindOtherBody(OtherBody& kept, const Handle<EnemyController>& other);

    EnemyController& _enemy;
    IActiveEnemyProvider& _activeEnemyProvider;
    Handle<NavMeshAgent> _agent;
    std::vector<Vec3> _path;
    NavMeshPath _way; ///< The last answer, complete or not.
    std::vector<OtherBody> _others;
};

/// Within nine tenths of its radius.
bool HasArrivedAt(const IUnit& unit, Vec3 point);

} // namespace korvath
