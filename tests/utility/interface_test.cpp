/*
 * Drives the canvas helpers through real frames: each test describes an object as JSON, has the
 * fixture place it under a new canvas, then steps the engine and reads back transforms, states or
 * callbacks. Time passes through Step and RunFor, so an expectation depends on how many frames ran
 * before it.
 */
#include "engine/canvas/rect_transform.h"
#include "engine/content/content_library.h"
#include "engine/content/object_template.h"
#include "engine/platform/screen.h"
#include "support/engine/engine_test.h"
#include "support/engine/fingers.h"
#include "utility/interface/animated_image.h"
#include "utility/interface/scroll_elements.h"
#include "utility/interface/ui_scalable_object.h"
#include "utility/shots.h"

namespace korvath {
namespace {

class InterfaceHelpersTest : public EngineTest {
protected:
    SceneObject& Show(std::string_view object) {
        // Doubled braces come out of the format as single ones, while the object's own JSON is an
        // argument and keeps its braces as written. It becomes the canvas's first child, which
        // Child(0) then returns.
        ContentLibrary::Current().AddText(
            "test_canvas", fmt::format(R"({{"Canvas": {{}}, "children": [{}]}})", object));
        return Instantiate("test_canvas")->Child(0);
    }

    Fingers fingers{*this};
};

TEST_F(InterfaceHelpersTest, TheSafeAreaIsAppliedAgainOnlyWhenTheDeviceTurns) {
    const SceneObject& panel =
        Show(R"({"RectTransformSafeArea": {}, "Image": {"color": "#1d2b4c"}})");
    Screen& screen = Engine::Get<Screen>();
    screen.SetSafeArea(Rect{0, 100, 1080, 2120});
    Step();
    EXPECT_EQ(panel.Get<RectTransform>()->AnchorMin(), Vec2(0.0f));
    // The new safe area alone left the anchors at zero. The change of size gets it applied, and
    // the panel then spans y 100 to 2220 of a screen 2340 high.
    screen.SetSize(1080, 2340);
    Step();
    EXPECT_NEAR(RectTransform::WorldRectOf(panel).y, 100.0f, 0.01f);
    EXPECT_NEAR(RectTransform::WorldRectOf(panel).height, 2120.0f, 0.01f);
    SaveShot("safe_area");
}

TEST_F(InterfaceHelpersTest, AScalingObjectAnimatesAgainAfterBeingSwitchedOff) {
    SceneObject& object = Show(R"({"UIScalableObject": {"finalScale": [3, 3, 3], "loop": false}})");
    int finishes = 0;
    const Subscription counting =
        object.Get<UIScalableObject>()->finishAction.Subscribe([&] { ++finishes; });
    RunFor(0.2f);
    object.SetActive(false);
    object.SetActive(true);
    RunFor(0.5f);
    // Half way from 1 to the final 3 after 0.5 s, so the 0.2 s played before the switch-off count
    // for nothing. That cut-off run reports no finish either.
    EXPECT_NEAR(object.LocalScale().x, 2.0f, 0.05f);
    RunFor(2.0f);
    EXPECT_EQ(finishes, 1);
}

TEST_F(InterfaceHelpersTest, AnAnimatedButtonSwellsWhileItIsHeld) {
    SceneObject& button =
        Show(R"({"Button": {}, "Image": {}, "UiSettings": {"scaleDlt": [0.2, 0.2, 0]}})");
    UiSettings::Instance()->AddScaleEffectOnButtons();
    fingers.Down({100, 100});
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.2f);
    fingers.Up({100, 100});
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.0f);
}

TEST_F(InterfaceHelpersTest, AVerticalCarouselCentresSnapsAndSelectsAgainAfterARebuild) {
    SceneObject& object = Show(R"({"RectTransform": {"size": [300, 300]},
        "TriggerScrollController": {"scroll": ".", "scrollContainer": "List", "elementDistance": 100,
            "scrollSpeed": 500, "enableCenterSelected": true,
            "scrollElement": {"RectTransform": {"size": [100, 100]}, "Image": {"color": "#f2a63b", "radius": 30, "border": 4, "borderColor": "#1d2b4c"},
                "ScrollElementExampleController": {}}},
        "ScrollExampleInitializer": {"scroll": ".", "elements": 4, "autoInit": true},
        "children": [{"name": "List", "RectTransform": {"size": [100, 400]}, "VerticalLayout": {}}]})");
    auto& scroll = *object.Get<TriggerScrollController>();
    Step();
    scroll.SetIndexAndPosition(0);
    EXPECT_FLOAT_EQ(scroll.Elements()[0]->Object().Position().y, 360.0f);

    // The finger goes down once, in the loop's first clause, then moves 140 in all. With elements
    // 100 apart that is 1.4 places, so the release settles on element 1.
    for (fingers.Down({640, 250}); const float y : {270.0f, 310.0f, 350.0f, 390.0f}) {
        fingers.Move({640, y});
    }
    fingers.Up({640, 390});
    RunFor(0.5f);
    EXPECT_EQ(scroll.SelectedElementId(), 1);
    EXPECT_NEAR(scroll.SelectedElement()->Object().Position().y, 360.0f, 0.01f);

    scroll.SetSelectedElementId(3);
    scroll.SetState(ScrollState::MoveToNext);
    RunFor(1.0f);
    EXPECT_EQ(scroll.State(), ScrollState::Default);
    EXPECT_EQ(scroll.SelectedElementId(), 3);

    // A second Init on the same scroll has to leave element 3 selected, the choice made before it.
    object.Get<ScrollExampleInitializer>()->Init();
    RunFor(0.1f);
    EXPECT_TRUE(scroll.Elements()[3]->IsSelected());
    SaveShot("carousel");
}

} // namespace
} // namespace korvath
