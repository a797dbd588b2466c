#pragma once

#include "engine/navigation/nav_mesh.h"

namespace korvath {

/// Asks the navigation mesh for paths from where its object stands. It never moves by itself.
class NavMeshAgent final : public Component {
public:
    /// Places the object at `position`.
    void Warp(Vec3 position);
    NavMeshPath CalculatePath(Vec3 target, PartialPaths partial = PartialPaths::Wanted) const;

    /// Works out `Path()` at once.
    void SetDestination(Vec3 destination, PartialPaths partial = PartialPaths::Wanted);
    Vec3 Destination() const { return _destination; }
    const NavMeshPath& Path() const { return _path; }

    /// The size of the walker that the mesh was made for.
    float Height() const;
    float Radius() const;

    NavAreaMask areaMask = allNavAreas;
    float speed = 0.0f;        ///< Kept for whoever follows the path.
    float angularSpeed = 0.0f; ///< Likewise, in degrees a second.

private:
    Vec3 _destination{0.0f};
    NavMeshPath _path;
};

} // namespace korvath
