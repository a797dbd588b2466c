#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/platform/input.h"
#include "play/whole_game.h"
#include "presentation/input/input_manager.h"
#include "units/contracts/active_skill.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"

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

// The moment the last key comes up, or the on-screen stick is let go, the hero's stick reads zero,
// for his state and for everything that listens to it.
TEST_F(ControlsTest, ALetGoStickReadsZeroInTheFrameOfTheRelease) {
    LaunchToBattle();
    JumpOffThePerch();
    IUnit& hero = *game_view::Hero();
    Vec2 heard{0.0f};
    const Subscription listening = hero.Events().Subscribe<StickInputSignal>(
        [&](const StickInputSignal& signal) { heard = signal.Direction; });
    Input& keys = Engine::Get<Input>();

    keys.SendKey(Key::W, true);
    RunFor(0.5f);
    ASSERT_GT(Length(hero.State().StickDirection), 0.9f);
    ASSERT_EQ(heard, Vec2(0.0f, 1.0f));
    keys.SendKey(Key::W, false);
    Step();
    EXPECT_EQ(hero.State().StickDirection, Vec2(0.0f));
    EXPECT_EQ(heard, Vec2(0.0f));
    RunFor(0.5f);
    EXPECT_EQ(hero.State().StickDirection, Vec2(0.0f));

    // The on-screen stick, pushed and let go while no key is down.
    IInputManager& input = game_view::Resolve<IInputManager>();
    input.FireDirectionEvent({Vec2(1.0f, 0.0f)});
    RunFor(0.3f);
    ASSERT_GT(Length(hero.State().StickDirection), 0.9f);
    input.FireDirectionEvent({Vec2(0.0f)});
    Step();
    EXPECT_EQ(hero.State().StickDirection, Vec2(0.0f));
    EXPECT_EQ(heard, Vec2(0.0f));
}

// R on the keyboard in the first fight: short of charge it says what fills the charge, and charged
// with an enemy in reach it starts the finisher; a press that cannot start says so on the button.
TEST_F(ControlsTest, TheFinishersKeyStartsItOrSaysWhyOnItsButton) {
    LaunchToBattle();
    JumpOffThePerch();
    IUnit& hero = *game_view::Hero();
    Input& keys = Engine::Get<Input>();
    bool isStarted = false;
    const Subscription starts = hero.Events().Subscribe<SkillStartSignal>(
        [&](const SkillStartSignal& signal) { isStarted |= signal.Skill->Family() == "Ultimate"; });
    const auto pressR = [&] {
        isStarted = false;
        keys.SendKey(Key::R, true);
        Step(2);
        keys.SendKey(Key::R, false);
        Step();
    };
    const auto reason = [] {
        const Handle<SceneObject> label = Engine::Get<CanvasSystem>().FindWidget("Ultimate/Reason");
        return label ? label->GetInChildren<TextLabel>()->Text() : std::string();
    };

    ASSERT_LT(hero.State().AttackPower().Value(), float(hero.State().AttackPowerForUltimate()));
    pressR();
    EXPECT_FALSE(isStarted);
    EXPECT_TRUE(game_view::IsShown("Ultimate/Refused"));
    EXPECT_EQ(reason(), "Strike to charge");

    const auto isEnemyInReach = [&] {
        return std::ranges::any_of(game_view::LivingEnemies(), [&](const Handle<IUnit>& enemy) {
            return Length(enemy->Position() - hero.Position()) < 5.0f;
        });
    };
    int presses = 0;
    for (; presses < 10 && !isStarted; ++presses) {
        ASSERT_TRUE(RunUntil(isEnemyInReach, 30.0f));
        hero.State().ReceiveAttackPower(float(hero.State().AttackPowerForUltimate()));
        Step();
        pressR();
        EXPECT_TRUE(isStarted || game_view::IsShown("Ultimate/Refused"));
        RunFor(0.3f);
    }
    EXPECT_TRUE(isStarted);
    // A refusal falls only in a blow's flinch, which lasts about half a second.
    EXPECT_LE(presses, 3);
}

} // namespace
} // namespace korvath
