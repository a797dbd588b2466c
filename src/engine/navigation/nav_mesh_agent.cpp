#include "engine/navigation/nav_mesh_agent.h"

#include "engine/scene/scene_object.h"

namespace korvath {

void NavMeshAgent::Warp(Vec3 position) {
    Object().SetPosition(position);
}

NavMeshPath NavMeshAgent::CalculatePath(Vec3 target, PartialPaths partial) const {
    return NavMesh::Current().CalculatePath(Object().Position(), target, areaMask, partial);
}

void NavMeshAgent::SetDestination(Vec3 destination, PartialPaths partial) {
    _destination = destination;
    NavMesh::Current().CalculatePath(Object().Position(), destination, areaMask, partial, _path);
}

float NavMeshAgent::Height() const {
    return NavMesh::Current().Settings().agentHeight;
}

float NavMeshAgent::Radius() const {
    return NavMesh::Current().Settings().agentRadius;
}

} // namespace korvath
