#include "engine/canvas/graphics/image.h"
#include "engine/content/object_template.h"
#include "engine/render/lighting.h"
#include "support/engine/engine_test.h"
#include "utility/looks/grayscale_controller.h"
#include "utility/looks/visual_setter.h"

namespace korvath {
namespace {

using LooksTest = EngineTest;

TEST_F(LooksTest, EveningBlendsIntoNightAndTheLampsComeOn) {
    ContentLibrary::Current().AddText("street", R"({"$type": "ObjectTemplate",
        "AmbientSwitcher": {}, "FlashLampSwitcher": {}, "DirectionLightSwitcher": {"dirLight": "Sun"},
        "SwitchersVisualProvider": {"ambient": ".", "light": ".", "lamps": "."},
        "VisualSetter": {"provider": ".", "switchDuration": 1, "palettes": [
            {"time": "Evening", "ambient": "#ffffff", "light": {"lightIntencity": 1}},
            {"time": "Night", "ambient": "#000000", "light": {"lightIntencity": 0.2}}]},
        "children": [{"name": "Sun", "Light": {}},
                     {"name": "Lamp", "Light": {"type": "Point"}, "FlashLightController": {"flashlight": ["."]}}]})");
    const auto street = Instantiate("street");
    const auto lamp = street->Find("Lamp")->Get<Light>();
    VisualSetter::Instance()->UpdateVisual(0);
    EXPECT_FALSE(lamp->IsEnabled());

    VisualSetter::Next();
    Step(30);
    EXPECT_TRUE(lamp->IsEnabled());
    EXPECT_NEAR(lamp->intensity, 7.5f, 0.01f);
    EXPECT_NEAR(Atmosphere::Current().ambient.r, 0.5f, 0.01f);
    Step(40);
    EXPECT_FLOAT_EQ(street->Find("Sun")->Get<Light>()->intensity, 0.2f);
}

TEST_F(LooksTest, GrayscaleIsUndoneEvenAfterBeingAppliedTwice) {
    const auto object = SceneObject::Create("icon");
    const auto image = object->Add<Image>();
    const auto controller = object->Add<GrayscaleController>();
    image->color = Color::Red();
    controller->graphicElements = {image};
    controller->EnableGrayscale();
    controller->EnableGrayscale();
    EXPECT_NEAR(image->color.g, 7.0f / 9.0f, 1e-5f);
    controller->DisableGrayscale();
    EXPECT_EQ(image->color, Color::Red());
}

} // namespace
} // namespace korvath
