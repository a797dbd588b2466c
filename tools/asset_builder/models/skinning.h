#pragma once

#include "../script/rig.h"
#include "surface.h"

namespace korvath::asset_builder {

/// Adds a surface to the mesh part of each of its finishes, whose `material` is the finish's
/// number.
///
/// With a chain of bones the vertices are skinned to it: each follows the bone beside which it
/// lies, and near a joint it is shared between the two bones that meet there.
void AddToMesh(MeshData& mesh, const Surface& surface, float creaseDegrees, const Rig& rig,
               std::span<const int> chain);

} // namespace korvath::asset_builder
