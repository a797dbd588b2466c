/*
 * Moves the hero about, reads his movement state and furnishes the arena with things to travel by.
 * The hero's helpers advance the simulation themselves, so a test can check the outcome as soon as
 * they return. The scenery helpers are static and only add objects to the scene or switch on the
 * scanner.
 */
#include "support/game/traversal_test.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "movement/web_points/web_handles.h"
#include "presentation/cameras/camera_manager.h"

namespace korvath {

std::string TraversalTest::State() const {
    const std::string name = hero->Movement().CurrentMoveTactic();
    // A name without "MovementState" is returned whole, because find then gives npos.
    return name.substr(0, name.find("MovementState"));
}

bool TraversalTest::RunUntilState(const std::string& state, float timeoutSeconds) {
    return RunUntil([&] { return State() == state; }, timeoutSeconds);
}

void TraversalTest::Place(Vec3 position) {
    hero->Transform().SetPositionAndRotation(position, Quat());
    // Without this the hero would carry his earlier speed into the new place.
    hero->Body().SetVelocity({});
    Step();
}

void TraversalTest::Look(float heading) {
    IThirdPersonCamera& camera = *Resolve<ICameraManager>().PlayerCamera();
    // Only the heading changes; the camera keeps its other axis as it was.
    camera.SetAxisRotations({heading, camera.AxisRotations().y});
    RunFor(1.0f);
}

bool TraversalTest::IsBuriedIn(const QueryFilter& solids) const {
    // The small sphere sits at the middle of the body, so merely touching a wall does not count as
    // being buried.
    const Vec3 middle = hero->Body().CharacterController().Shape().center;
    return !Physics::Overlap(ConvexShape::Sphere(middle, 0.1f), solids).empty();
}

void TraversalTest::AddZipPoint(Vec3 position, IUnit& seeker) {
    const Handle<SceneObject> object = SceneObject::Create("ZipPoint");
    object->SetLayer(Layer::Named("WebHandle"));
    object->SetPosition(position);
    object->Add<SphereCollider>()->SetIsTrigger(true);
    Container::Root().AddComponent<WebHandle>(*object);
    Resolve<IWebHandlesScanner>().SetUnit(seeker);
    Resolve<IWebHandlesScanner>().Enable();
}

void TraversalTest::AddAvenue(float length) {
    // Blocks 40 wide centred at x = 33 and -33 leave 13 free on either side of the middle. They
    // are 50 long and repeat every 66, which leaves side streets of 16. A length of 100 gives rows
    // at z = 0, 66 and 132.
    for (float z = 0.0f; z < length + 60.0f; z += 66.0f) {
        AddBlock({-33, 30, z}, {40, 60, 50});
        AddBlock({33, 30, z}, {40, 60, 50});
    }
}

void TraversalTest::AddSwingVolume(float height) {
    const Handle<SceneObject> volumes = SceneObject::Create("SwingVolumes");
    volumes->SetTag("WebSwingVolume");
    const Handle<SceneObject> air = SceneObject::Create("Air", volumes);
    air->SetLayer(Layer::Named("OutOfStage"));
    // The box is centred on its object, so twice the height puts its top at `height`.
    air->Add<BoxCollider>()->SetSize({1000, 2.0f * height, 1000});
    volumes->Add<WebSwingVolumeProvider>();
}

} // namespace korvath
