#include "pathfinder.h"

#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"

namespace korvath {
namespace {

constexpr double SecondsBetweenPlans = 0.7;
constexpr float CornerReach = 1.2f;
/// Metres from the ground below to the nearest street, within which he is on it.
constexpr float OnTheStreets = 2.0f;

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
    const Vec3 ground{from.x, 0.0f, from.z};
    NavMesh& streets = NavMesh::Current();
    const NavMeshPath path = streets.CalculatePath(ground, goal);
    _corners = path.status == NavMeshPathStatus::Complete ? path.corners : std::vector<Vec3>();
    _isOnStreets = streets.SamplePosition(ground, OnTheStreets).has_value();
    if (!_corners.empty()) {
        _lastKnownStreet = _corners.front();
    }
}

} // namespace korvath
