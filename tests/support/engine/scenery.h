#pragma once

#include "engine/physics/character_controller.h"

/// Blocks to stand on and run into.
namespace korvath::scenery {

/// A solid box between two corners, on the layer "Environment".
Handle<BoxCollider> AddBlock(Vec3 min, Vec3 max, Handle<SceneObject> parent = {});
/// A square of 400 m whose top is at height 0.
Handle<BoxCollider> AddGround(Handle<SceneObject> parent = {});
/// A wedge 10 m long and wide that rises towards +z from `foot`, the middle of its low edge.
Handle<ConvexCollider> AddRamp(Vec3 foot, float degrees, Handle<SceneObject> parent = {});
/// The ground, and on it 2,500 buildings of 4 m with streets of 4 m between; one runs along z = 0.
Handle<SceneObject> AddTown();
/// A controller 1.8 m tall with a radius of 0.4 m, its soles at `position`.
Handle<CharacterController> AddWalker(Vec3 position);

} // namespace korvath::scenery
