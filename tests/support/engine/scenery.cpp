/*
 * Builds static colliders and a walking controller for physics tests. Blocks, ground and ramps all
 * start from one helper that makes a placed object on the "Environment" layer, and the town is the
 * ground plus a grid of blocks under one parent.
 */
#include "support/engine/scenery.h"

namespace korvath::scenery {
namespace {

Handle<SceneObject> AddPiece(Vec3 position, Handle<SceneObject> parent) {
    const Handle<SceneObject> object = SceneObject::Create("Scenery", parent);
    object->SetLayer(Layer::Named("Environment"));
    object->SetPosition(position);
    return object;
}

} // namespace

Handle<BoxCollider> AddBlock(Vec3 min, Vec3 max, Handle<SceneObject> parent) {
    const Handle<BoxCollider> block = AddPiece((min + max) * 0.5f, parent)->Add<BoxCollider>();
    block->SetSize(max - min);
    return block;
}

Handle<BoxCollider> AddGround(Handle<SceneObject> parent) {
    return AddBlock({-200, -2, -200}, {200, 0, 200}, parent);
}

Handle<ConvexCollider> AddRamp(Vec3 foot, float degrees, Handle<SceneObject> parent) {
    // Height gained over the 10 m run: at 45 degrees the high edge is at 10 m.
    const float top = 10.0f * std::tan(degrees * DegreesToRadians);
    const Handle<ConvexCollider> ramp = AddPiece(foot, parent)->Add<ConvexCollider>();
    ramp->SetPoints({{-5, 0, 0}, {5, 0, 0}, {-5, 0, 10}, {5, 0, 10}, {-5, top, 10}, {5, top, 10}});
    return ramp;
}

Handle<SceneObject> AddTown() {
    const Handle<SceneObject> town = SceneObject::Create("Town");
    AddGround(town);
    // The starts -198, -190 and so on to 194 make 50 per axis. The blocks at -6 and 2 leave the
    // street from -2 to 2.
    for (int x = -198; x < 200; x += 8) {
        for (int z = -198; z < 200; z += 8) {
            AddBlock(Vec3(x, 0, z), Vec3(x + 4, 20, z + 4), town);
        }
    }
    return town;
}

Handle<CharacterController> AddWalker(Vec3 position) {
    const Handle<SceneObject> object = SceneObject::Create("Walker");
    object->SetPosition(position);
    const Handle<CharacterController> controller = object->Add<CharacterController>();
    controller->SetRadius(0.4f);
    controller->SetHeight(1.8f);
    // Half the height, which puts the capsule's lower end at the object's position.
    controller->SetCenter({0.0f, 0.9f, 0.0f});
    return controller;
}

} // namespace korvath::scenery
