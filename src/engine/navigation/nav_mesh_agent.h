#pragma once

#include "engine/navigation/nav_mesh.h"

namespace korvath {

/// What a walker on the navigation mesh is: the areas it may cross, its size and its speeds. It
/// never moves by itself.
class NavMeshAgent final : public Component {
public:
    /// The size of the walker that the mesh was made for.
    float Height() const;
    float Radius() const;

    NavAreaMask areaMask = allNavAreas;
    float speed = 0.0f;        ///< Kept for whoever follows the path.
    float angularSpeed = 0.0f; ///< Likewise, in degrees a second.
};

} // namespace korvath
