/*
 * Reads the walker's size from the current mesh's settings at each call, storing none.
 */
#include "engine/navigation/nav_mesh_agent.h"

namespace korvath {

float NavMeshAgent::Height() const {
    return NavMesh::Current().Settings().agentHeight;
}

float NavMeshAgent::Radius() const {
    return NavMesh::Current().Settings().agentRadius;
}

} // namespace korvath
