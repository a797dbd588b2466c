#include "pathfinder.h"

#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"

namespace korvath {
namespace {

constexpr double SecondsBetweenPlans = 0.7;
constexpr float CornerReach = 1.2f;

} // namespace

Vec3 Pathfinder::NextCorner(Vec3 from, Vec3 goal) {
    if (Time::RealNow() - _plannedAt > SecondsBetweenPlans) {
        Plan(from, goal);
    }
    // In the air the hero turns wide, and has room to.
    const float reach = CornerReach + std::min(from.y, 8.0f);
    while (!_corners.empty() && Length(Horizontal(_corners.front() - from)) < reach) {
        _corners.erase(_corners.begin());
    }
    // The last corner is where the goal was, and the goal may have moved.
    return _corners.size() > 1 ? _corners.front() : goal;
}

void Pathfinder::Plan(Vec3 from, Vec3 goal) {
    _plannedAt = Time::RealNow();
    // The streets are level, so the way is planned from the ground below.
    const NavMeshPath path = NavMesh::Current().CalculatePath({from.x, 0.0f, from.z}, goal);
    _corners = path.status == NavMeshPathStatus::Complete ? path.corners : std::vector<Vec3>();
}

} // namespace korvath
