/*
 * Tests two ways of changing a scene's looks: blending ambient light, sun and lamps from one
 * palette to the next, and turning graphics gray and back. The palette test builds its own stage
 * so that the pictures show light falling on something, then compares values before, during and
 * after the blend.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/content/object_template.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine/engine_test.h"
#include "utility/looks/grayscale_controller.h"
#include "utility/looks/visual_setter.h"
#include "utility/shots.h"

namespace korvath {
namespace {

class LooksTest : public EngineTest {
protected:
    /// A floor with a few blocks on it, and a camera, for pictures of the light.
    static void BuildStage() {
        // Positions are centres, so a block stands on the ground when its y is half its height.
        // The floor, 0.1 thick and centred at -0.05, has its top at exactly 0.
        const auto block = [](Vec3 position, Vec3 scale) {
            const Handle<SceneObject> object = SceneObject::Create("Block");
            object->SetPosition(position);
            object->SetLocalScale(scale);
            object->Add<MeshRenderer>()->SetShape(Primitive::Cube);
        };
        block({0.0f, -0.05f, 0.0f}, {30.0f, 0.1f, 30.0f});
        block({-2.0f, 1.0f, 2.0f}, {1.5f, 2.0f, 1.5f});
        block({1.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f});
        const Handle<SceneObject> eye = SceneObject::Create("Eye");
        eye->SetPosition({4.0f, 4.0f, -7.0f});
        eye->LookAt({0.0f, 0.5f, 1.0f});
        eye->Add<Camera>();
    }
};

TEST_F(LooksTest, EveningBlendsIntoNightAndTheLampsComeOn) {
    ContentLibrary::Current().AddText("street", R"({"$type": "ObjectTemplate",
        "AmbientSwitcher": {}, "FlashLampSwitcher": {}, "DirectionLightSwitcher": {"dirLight": "Sun"},
        "SwitchersVisualProvider": {"ambient": ".", "light": ".", "lamps": "."},
        "VisualSetter": {"provider": ".", "switchDuration": 1, "palettes": [
            {"time": "Evening", "ambient": "#996644", "light": {"lightIntencity": 1}},
            {"time": "Night", "ambient": "#000000", "light": {"lightIntencity": 0.2}}]},
        "children": [{"name": "Sun", "Light": {}, "rotation": [50, 30, 0]},
                     {"name": "Lamp", "Light": {"type": "Point"}, "position": [0, 2, 0],
                      "FlashLightController": {"flashlight": ["."]}}]})");
    BuildStage();
    const auto street = Instantiate("street");
    const auto lamp = street->Find("Lamp")->Get<Light>();
    // Start from the evening palette, in which the lamps are off; Next then has night to blend to.
    VisualSetter::Instance()->UpdateVisual(0);
    EXPECT_FALSE(lamp->IsEnabled());
    Step();
    SaveShot("looks_evening");

    VisualSetter::Next();
    // Half of the one-second switch. Evening's red of 0x99 is 0.6, and halfway to black it is 0.3;
    // the lamp is already on, at 7.5, before the blend ends.
    Step(30);
    SaveShot("looks_halfway");
    EXPECT_TRUE(lamp->IsEnabled());
    EXPECT_NEAR(lamp->intensity, 7.5f, 0.01f);
    EXPECT_NEAR(Atmosphere::Current().ambient.r, 0.3f, 0.01f);
    // With the 30 steps before, this runs past the end of the switch, so the sun must rest at
    // night's 0.2 without overshooting.
    Step(40);
    EXPECT_FLOAT_EQ(street->Find("Sun")->Get<Light>()->intensity, 0.2f);
    SaveShot("looks_night");
}

TEST_F(LooksTest, GrayscaleIsUndoneEvenAfterBeingAppliedTwice) {
    const auto object = SceneObject::Create("icon");
    const auto image = object->Add<Image>();
    const auto controller = object->Add<GrayscaleController>();
    image->color = Color::Red();
    controller->graphicElements = {image};
    controller->EnableGrayscale();
    // The second call finds the image gray already. If it took that gray for the original colour,
    // disabling could not bring the red back.
    controller->EnableGrayscale();
    EXPECT_NEAR(image->color.g, 7.0f / 9.0f, 1e-5f);
    controller->DisableGrayscale();
    EXPECT_EQ(image->color, Color::Red());
}

} // namespace
} // namespace korvath
