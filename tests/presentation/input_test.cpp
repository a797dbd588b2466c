/*
 * Feeds raw keys and pointer events to the engine's input and checks what reaches the game:
 * direction and button signals, the states that routines read, drags on the rotation pad and
 * objects switched by an action. The fixture keeps the latest direction and, in order, the states
 * signalled for one action. Key and pointer tests must step a frame after sending before they read
 * a result.
 */
#include "engine/injection/signal_bus.h"
#include "engine/platform/input.h"
#include "presentation/input/input_manager.h"
#include "presentation/input/input_switches.h"
#include "presentation/input/rotation_joystick.h"
#include "presentation_test.h"

namespace korvath {
namespace {

using enum ButtonState;
using testing::ElementsAre;

class PlayerInputTest : public PresentationTest {
protected:
    PlayerInputTest() {
        SignalBus& signals = Container::Root().Signals();
        _listening += signals.Subscribe<DirectionInputSignal>(
            [this](const auto& signal) { direction = signal.Direction; });
        _listening += signals.Subscribe<ButtonInputSignal>([this](const ButtonInputSignal& signal) {
            // All actions share this signal type, so others are dropped to let the tests compare
            // whole sequences.
            if (signal.ActionName == "WebSwing") {
                swing.push_back(signal.State);
            }
        });
    }

    void Point(PointerPhase phase, Vec2 position) {
        input.SendPointer({0, phase, position});
        Step();
    }

    Input& input = Engine::Get<Input>();
    std::vector<ButtonState> swing;
    Vec2 direction;

private:
    // Declared last and so destroyed first, while the fields its handlers write to still exist.
    Subscriptions _listening;
};

TEST_F(PlayerInputTest, AHeldKeyPressesThenHoldsOnceAndRoutinesGetAFrameToSeeItsRelease) {
    input.SendKey(Key::Space, true);
    RunFor(0.5f);
    input.SendKey(Key::Space, false);
    Step();
    EXPECT_THAT(swing, ElementsAre(PRESS, HOLD, RELEASE));

    ButtonState seenByRoutines = None;
    const auto watching = engine->OnPhase(FramePhase::Routines, [&] {
        seenByRoutines = Get<IInputManager>().States().GetActionState("WebSwing").State();
    });
    Step();
    // The release was signalled in the frame before; routines of this frame still read it, and
    // None is signalled by the frame's end.
    EXPECT_EQ(seenByRoutines, RELEASE);
    EXPECT_EQ(swing.back(), None);
}

TEST_F(PlayerInputTest, LeftWinsOverRightAndLosingTheFocusReleasesEverything) {
    for (const Key key : {Key::A, Key::D, Key::W, Key::UpArrow, Key::Space}) {
        input.SendKey(key, true);
    }
    Step();
    input.SendKey(Key::W, false);
    Step(2);
    // A and D are both down and give -1; W is up again, but the up arrow alone still holds the 1.
    EXPECT_EQ(direction, Vec2(-1.0f, 1.0f));

    engine->SetPaused(true);
    Step(2);
    EXPECT_EQ(direction, Vec2(0.0f));
    EXPECT_THAT(swing, ElementsAre(PRESS, RELEASE, None));
}

TEST_F(PlayerInputTest, ThePadMeasuresDragsInScreenWidthsUnlessTheInterfaceIsLocked) {
    const auto pad = Build(R"({"Canvas": {}, "RotationJoystick": {}})")->Get<RotationJoystick>();
    Point(PointerPhase::Down, {300.0f, 300.0f});
    Point(PointerPhase::Move, {428.0f, 428.0f});
    // The same drag of 128 pixels on both axes gives 10 on one and 3 on the other, so each axis
    // has its own factor.
    EXPECT_THAT(Vec3(pad->InputRotation(), 0.0f), IsNear({10.0f, 3.0f, 0.0f}));
    // Lifted before the lock, so that no drag left over from this half can answer the last check.
    Point(PointerPhase::Up, {428.0f, 428.0f});

    Get<InputLocker>().Lock();
    Point(PointerPhase::Down, {300.0f, 300.0f});
    EXPECT_FALSE(pad->IsDrag());
}

TEST_F(PlayerInputTest, ADisablerAnswersOnlyPressesOfItsAction) {
    const auto lamp = Build(
        R"({"SceneObjectDisabler": {"HandleAction": "Lamp", "Objects": ["Bulb"]}, "children": [{"name": "Bulb"}]})");
    IInputManager& manager = Get<IInputManager>();
    manager.Press("Lamp");
    manager.Release("Lamp");
    manager.Press("Attack");
    // Only the first press counted: had the release or the other action switched it as well, the
    // bulb would be on again.
    EXPECT_FALSE(lamp->Find("Bulb")->IsActiveSelf());
    manager.Press("Lamp");
    EXPECT_TRUE(lamp->Find("Bulb")->IsActiveSelf());
}

} // namespace
} // namespace korvath
