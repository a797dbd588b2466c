#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/platform/input.h"
#include "play/whole_game.h"

namespace korvath {
namespace {

using ControlsTest = WholeGameTest;

TEST_F(ControlsTest, TheOnScreenStickLeansTheWayTheKeysSteer) {
    LaunchToBattle();
    const auto knob = [] {
        return Engine::Get<CanvasSystem>()
            .FindWidget("Knob")
            ->Get<RectTransform>()
            ->AnchoredPosition();
    };
    const auto hold = [this](Key key, bool down) {
        Engine::Get<Input>().SendKey(key, down);
        Step(2);
    };
    ASSERT_EQ(knob(), Vec2(0.0f));
    hold(Key::D, true);
    EXPECT_GT(knob().x, 50.0f);
    EXPECT_NEAR(knob().y, 0.0f, 0.5f);
    hold(Key::W, true);
    EXPECT_GT(knob().y, 30.0f);
    EXPECT_NEAR(knob().x, knob().y, 0.5f);
    hold(Key::D, false);
    hold(Key::W, false);
    EXPECT_EQ(knob(), Vec2(0.0f));
}

} // namespace
} // namespace korvath
