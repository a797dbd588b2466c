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
    // The last corner of a whole way is where the goal was, and the goal may have moved.
    const std::size_t cornersLeft = _reachesGoal ? 1 : 0;
    return _corners.size() > cornersLeft ? _corners.front() : goal;
}

void Pathfinder::Plan(Vec3 from, Vec3 goal) {
    _plannedAt = Time::RealNow();
    // The streets are level, so the way is planned from the ground below.
    const Vec3 below{from.x, 0.0f, from.z};
    NavMeshPath path = NavMesh::Current().CalculatePath(below, goal);
    // From the water or a roof the way starts at the nearest street.
    constexpr float StreetSearchReach = 40.0f;
    if (path.status == NavMeshPathStatus::Invalid) {
        if (const std::optional<Vec3> street =
                NavMesh::Current().SamplePosition(below, StreetSearchReach)) {
            path = NavMesh::Current().CalculatePath(*street, goal);
        }
    }
    // A far goal is often found only in part, the search reaching so far round the straight
    // line: that part still leads nearer, and the next plan starts from farther on. Heading
    // straight for the goal instead runs into the buildings between.
    // When there is still no way, the last one is kept while the goal stays.
    constexpr float GoalMoved = 5.0f;
    if (path.status != NavMeshPathStatus::Invalid) {
        _corners = path.corners;
        _reachesGoal = path.status == NavMeshPathStatus::Complete;
        _goal = goal;
    } else if (Distance(_goal, goal) > GoalMoved) {
        _corners.clear();
        _reachesGoal = true;
    }
}

} // namespace korvath
