#include "levels/enemies/nav_mesh_movement.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/enemies/enemy_controller.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_movement.h"

namespace korvath {
namespace {

/// The corner to steer at, counting the start as the first.
constexpr std::size_t StepInNavmeshPath = 2;
constexpr float SnapDistance = 20.0f;

} // namespace

bool HasArrivedAt(const IUnit& unit, Vec3 point) {
    return Distance(unit.Position(), point) <= 0.9f * unit.Body().Radius();
}

NavMeshAgent& NavMeshMovement::Agent() {
    if (!_agent) {
        // A child of the enemy, so that it is destroyed with it.
        SceneObject& body = _enemy.Object();
        _agent = SceneObject::Create(body.Name() + "Agent", body)->Add<NavMeshAgent>();
        _agent->angularSpeed = _enemy.Unit().Movement().Settings().Stats().rotateAcceleration;
    }
    return *_agent;
}

bool NavMeshMovement::CanReachPosition(Vec3 destinationPoint) {
    // The agent is a child of the enemy's body and stays where the body is, so the way is asked
    // from the body's place straight away. Only a way all the way there is any use.
    NavMesh::Current().CalculatePath(_enemy.Unit().Position(), destinationPoint, Agent().areaMask,
                                     PartialPaths::Unwanted, _way);
    if (_way.status != NavMeshPathStatus::Complete) {
        return false;
    }
    // The last path's room serves the next question.
    std::swap(_path, _way.corners);
    return true;
}

Vec3 NavMeshMovement::GetDirection(Vec3 destinationPoint, float speed) {
    return DirectionTo(destinationPoint, speed).value_or(Vec3());
}

std::optional<Vec3> NavMeshMovement::DirectionTo(Vec3 destinationPoint, float speed) {
    Agent().speed = speed;
    if (!CanReachPosition(destinationPoint)) {
        return std::nullopt;
    }
    const Vec3 corner =
        _path.size() >= StepInNavmeshPath ? _path[StepInNavmeshPath - 1] : destinationPoint;
    return Normalized(Horizontal(corner - _enemy.Unit().Position()));
}

const UnitBody* NavMeshMovement::FindOtherBody(OtherBody& kept,
                                               const Handle<EnemyController>& other) {
    kept.enemy = other;
    // The body and the unit belong to the enemy for all its life.
    kept.body = other == &_enemy ? nullptr : &dynamic_cast<const UnitBody&>(other->Unit().Body());
    return kept.body;
}

Vec3 NavMeshMovement::ValidatePoint(Vec3 point) {
    // Every walking enemy asks this of every other in every frame.
    const float radius = _enemy.Unit().Body().Radius();
    const auto& others = _activeEnemyProvider.ActiveEnemy().Items();
    const std::size_t count = others.size();
    if (_others.size() < count) {
        _others.resize(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        OtherBody& kept = _others[i];
        const Handle<EnemyController>& other = others[i];
        const UnitBody* body =
            kept.enemy == other && other ? kept.body : FindOtherBody(kept, other);
        if (body == nullptr) {
            continue;
        }
        const Vec3 position = body->Position();
        const float clearance = radius + body->Radius();
        // Most are far off, by more than any rounding of the root could make up.
        const Vec3 offset = point - position;
        if (Dot(offset, offset) > clearance * clearance * 1.01f) {
            continue;
        }
        if (Distance(point, position) < clearance) {
            point = position + Normalized(point - position) * clearance;
        }
    }
    return NavMesh::Current().SamplePosition(point, SnapDistance, Agent().areaMask).value_or(point);
}

bool NavMeshMovement::MoveToPosition(Vec3 position, bool isRun) {
    const Handle<IUnit> unit = _enemy.FindUnit();
    if (!unit) {
        return true;
    }
    const Vec3 point = ValidatePoint(position);
    IUnitMovement& movement = unit->Movement();
    movement.Move(OnGround(GetDirection(point, movement.GetSpeed(isRun))), isRun);
    return HasArrivedAt(*unit, point);
}

void NavMeshMovement::SetTactic(EnemyTactic tactic) {
    const NavMesh& mesh = NavMesh::Current();
    Agent().areaMask = mesh.AreaMask("Walkable");
    if (tactic == EnemyTactic::Spawning) {
        Agent().areaMask |= mesh.AreaMask("SpawnZone");
    }
}

void NavMeshMovement::StopMovement() {
    _enemy.Unit().Movement().StopMove();
}

} // namespace korvath
