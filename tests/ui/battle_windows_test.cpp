/*
 * Opens the battle windows on hand-made view models, without a fight, and checks what they draw
 * and how they answer fingers. The helpers fill a model, hand it to its window and then run its
 * commands; that order matters, because a command reaches only views that are already listening.
 * Tests then change properties or let time pass and read labels, gauges and positions. Several
 * compare exact places on the screen, so they depend on the fixture's camera and on the size of
 * the window.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/content/content_library.h"
#include "engine/platform/input.h"
#include "engine/reflection/enums.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "support/game/window_test.h"
#include "ui/views/battle/battle_screen.h"
#include "ui/views/battle/combat_messages.h"
#include "ui/views/battle/combo_meter.h"
#include "ui/views/battle/health_bar.h"
#include "ui/views/battle/health_bar_set_popup.h"
#include "ui/views/battle/indicators_popup.h"
#include "ui/views/battle/input_popup.h"
#include "utility/localization/language_controller.h"

namespace korvath {
namespace {

class BattleWindowsTest : public WindowTest {
protected:
    // The collection shares ownership of the model, so the returned reference is good until the
    // input window is cleared. The properties are set before the model is added, so the button has
    // them from its first frame.
    static SkillInputViewModel& AddSkill(InputPopupViewModel& input, const std::string& family,
                                         const std::string& icon = "sword",
                                         const std::string& key = "") {
        const auto skill = std::make_shared<SkillInputViewModel>();
        skill->Action.SetValue(family);
        skill->Icon.SetValue(Sprite("icon:" + icon));
        skill->KeyHint.SetValue(key);
        skill->IsVisible.SetValue(true);
        skill->IsActive.SetValue(true);
        input.Skills.Add(skill);
        return *skill;
    }

    HealthBarViewModel& AddBar(Vec3 head) {
        const auto bar = std::make_shared<HealthBarViewModel>();
        bar->Health.SetValue(1.0f);
        // The model keeps a pointer into the settings, which the fixture's reference to the loaded
        // content makes available to each test.
        bar->Configuration.SetValue(&bars.enemy);
        Open<HealthBarSetPopupViewModel>().Units.Add(bar);
        // Run after the bar was added, so that its view is there to take the head's position and
        // the camera.
        bar->Init.Execute(head, camera);
        return *bar;
    }

    IndicatorViewModel& AddIndicator(Vec3 position) {
        const auto indicator = std::make_shared<IndicatorViewModel>();
        indicator->Id.SetValue("mission");
        indicator->Icon.SetValue(Sprite("icon:sword"));
        indicator->HighlightColor.SetValue(*Color::FromHex("#ffb62e"));
        indicator->Target.SetValue(SceneObject::Create("Target"));
        indicator->Target.Value()->SetPosition(position);
        // The camera's object takes the player's place, so distance and direction are reckoned
        // from where the picture is taken.
        indicator->PlayerTransform.SetValue(camera->Object());
        indicator->ShowArrow.SetValue(true);
        indicator->ShowDistance.SetValue(true);
        Open<IndicatorsPopupViewModel>().AddIndicator.Execute(indicator);
        return *indicator;
    }

    // Creating comes first so that a label exists, then the setup gives it its look and place, and
    // only then does it start to move. The curve climbs evenly from 0 to 1 within one second,
    // which sets how long the number lives.
    void AddMessage(int value, Vec3 position) {
        const auto message = std::make_shared<CombatMessageViewModel>();
        Open<CombatMessagesViewModel>().CreateMessage.Execute(message);
        MessageViewSettings look;
        look.moveOffset = {0.0f, 0.0f, 1.0f, 1.0f};
        look.moveCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        message->Setup.Execute(look, value, position, Vec3(0.0f));
        message->Move.Execute();
    }

    const HealthBarSettings& bars =
        ContentLibrary::Current().Load<HealthBarSettings>("health_bar_settings");
};

TEST_F(BattleWindowsTest, EveryLayoutLetsOneFingerSteerWhileAnotherHoldsASkill) {
    auto& input = Open<InputPopupViewModel>();
    input.JoystickPosition.SetValue({264.0f, 232.0f});
    for (const SkillsViewVariantName variant : EnumValues<SkillsViewVariantName>()) {
        // Drops the buttons of the layout before, which would otherwise pile up and shift the
        // index used below.
        input.Clear.Execute();
        input.CurrentSkillsViewVariantName.SetValue(variant);
        for (const char* family : {"Attack", "WebSwing", "WebZip", "Evade", "Ultimate", "A", "B",
                                   "C", "D", "E", "F", "G"}) {
            AddSkill(input, family);
        }
        std::string log;
        // Twelve skills were added, so this is index 12 - 7 = 5, the one named A. Both
        // subscriptions end with the pass of the loop, before the next one clears the models.
        SkillInputViewModel& skill = *input.Skills[input.Skills.Count() - 7];
        const Subscription presses =
            skill.Press.Subscribe([&](const std::string& action) { log += action; });
        const Subscription releases = skill.Release.Subscribe([&] { log += "."; });

        fingers.Down({200, 200}, 0);
        fingers.Down(Fingers::CentreOf("A"), 1);
        fingers.Move({200, 400}, 0);
        Step();
        // Finger 0 went 200 straight up, and the second finger on a button must not disturb the
        // direction.
        EXPECT_THAT(Vec3(input.Direction.Value(), 0.0f), IsNear(axis::Up));
        fingers.Move({640, 700}, 1);
        fingers.Up({640, 700}, 1);
        fingers.Up({200, 400}, 0);
        // One hold reports its action three times and its release once. The release comes even
        // though the finger slid off the button before it was lifted.
        EXPECT_EQ(log, "AAA.");
        Inspect("controls_" + EnumName(variant));
    }
}

TEST_F(BattleWindowsTest, ATapWithinOneFrameStillPressesAndHidingReleasesAHeldButton) {
    auto& input = Open<InputPopupViewModel>();
    SkillInputViewModel& attack = AddSkill(input, "Attack");
    std::string log;
    const Subscription presses = attack.Press.Subscribe([&] { log += "v"; });
    const Subscription releases = attack.Release.Subscribe([&] { log += "^"; });
    // Sent straight to the input, with no frame in between, so that the press and the lifting
    // after it fall into the same frame.
    Engine::Get<Input>().SendPointer({0, PointerPhase::Down, Fingers::CentreOf("Attack")});
    fingers.Up(Fingers::CentreOf("Attack"));
    fingers.Down(Fingers::CentreOf("Attack"));
    // The finger is still down here, so the last release in the log can only come from the hiding.
    input.Hide.Execute();
    EXPECT_EQ(log, "v^v^");
}

TEST_F(BattleWindowsTest, ARefusedButtonStillShowsItsKeyThroughoutItsRedRing) {
    auto& input = Open<InputPopupViewModel>();
    input.CurrentSkillsViewVariantName.SetValue(SkillsViewVariantName::New);
    AddSkill(input, "Attack", "sword", "J");
    AddSkill(input, "Evade", "run", "L");
    SkillInputViewModel& finisher = AddSkill(input, "Ultimate", "flash", "R");
    RunFor(0.5f);
    Display display({.size = {1280, 720}, .offscreen = true});
    // What the player reads: the badge and its letter. The interface counts rows from the bottom.
    const Rect key = RectTransform::WorldRectOf(*Widget("Ultimate/Key"));
    // Collects the red, green and blue of the badge's inside, leaving out a rim of 3 pixels.
    // Pictures count rows from the top, so the row is turned round: in a picture 720 high, y = 0
    // becomes row 719.
    const auto badge = [&] {
        const ImageData picture = display.Screenshot();
        std::vector<std::uint8_t> pixels;
        for (int y = int(key.Min().y) + 3; y < int(key.Max().y) - 3; ++y) {
            for (int x = int(key.Min().x) + 3; x < int(key.Max().x) - 3; ++x) {
                const std::uint8_t* pixel = picture.Pixel(x, picture.height - 1 - y);
                pixels.insert(pixels.end(), pixel, pixel + 3);
            }
        }
        return pixels;
    };
    // Taken before the refusal as the picture to compare with. The rectangle is measured only
    // once, so later samples have the same length and the same order.
    const std::vector<std::uint8_t> before = badge();
    ASSERT_FALSE(before.empty());

    finisher.Refuse.Execute(std::string("skill.refused.closer"));
    float moment = 0.0f;
    // The waits add up, so the pictures are taken at 0.05, 0.3 and 1 second into the refusal.
    for (const float wait : {0.05f, 0.25f, 0.7f}) {
        RunFor(wait);
        moment += wait;
        ASSERT_TRUE(Widget("Ultimate/Refused")) << moment;
        // Pictures are written only if the environment names a folder for them.
        if (const char* folder = std::getenv("KORVATH_SHOTS")) {
            SavePng(display.Screenshot(), fmt::format("{}/refused_key_{:.2f}.png", folder, moment));
        }
        const std::vector<std::uint8_t> during = badge();
        int changed = 0;
        for (std::size_t channel = 0; channel < before.size(); ++channel) {
            // Adds 1 for each colour value that moved by more than 24 of its 255 steps, so slight
            // shading does not count.
            changed += std::abs(int(during[channel]) - int(before[channel])) > 24;
        }
        // Fewer than one value in fifty may change: of 3000 values, at most 59.
        EXPECT_LT(changed, int(before.size()) / 50) << moment << " s into the refusal";
    }
}

TEST_F(BattleWindowsTest, AHealthBarTrailsItsHitAndHidesBehindTheCamera) {
    HealthBarViewModel& bar = AddBar({0.0f, 1.5f, 10.0f});
    EXPECT_THAT(Widget("unit_health_bar")->Position(), IsNear({640.0f, 360.0f, 1.0f}, 0.1f));
    RunFor(1.0f);
    bar.Health.SetValue(0.4f);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Widget("Main")->Get<Gauge>()->Value(), 0.4f);
    // A fifth of a second after the hit the main gauge is already down while the trailing one has
    // not begun to fall. A second later they agree.
    EXPECT_FLOAT_EQ(Widget("Impact")->Get<Gauge>()->Value(), 1.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Widget("Impact")->Get<Gauge>()->Value(), 0.4f);

    // Behind the camera the bar hides at once. Back in front it is still hidden straight after the
    // update and only appears within the 0.15 seconds that follow.
    for (const float depth : {-10.0f, 10.0f}) {
        bar.HeadPosition.SetValue({0.0f, 1.5f, depth});
        bar.UpdatePosition.Execute(camera);
        EXPECT_FALSE(Widget("Visible"));
    }
    RunFor(0.15f);
    EXPECT_TRUE(Widget("Visible"));
}

TEST_F(BattleWindowsTest, TheComboIsGradedWhenHitsStopAndLateHitsBeginTheNext) {
    auto& combo = Open<ComboMeterPopupViewModel>();
    // Hits one second apart stay in one combo.
    for (int hit = 0; hit < 5; ++hit) {
        combo.EnemyHit.Execute();
        RunFor(1.0f);
    }
    // Joined into one string to check three labels at once; nothing after HITS means that no grade
    // is shown yet.
    EXPECT_EQ(TextOf("Count") + TextOf("Hits") + TextOf("Grade"), "5HITS");
    languages->SetLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(TextOf("Hits"), "击打");
    languages->SetLanguage(SystemLanguage::English);
    RunFor(2.5f);
    // This hit comes while the grade is on show, so the count stays at 5. It is kept for the next
    // combo, which begins at 1 once the grade has gone.
    combo.EnemyHit.Execute();
    EXPECT_EQ(TextOf("Count") + TextOf("Grade"), "5Great!");
    RunFor(2.5f);
    EXPECT_EQ(TextOf("Count") + TextOf("Grade"), "1");
    combo.PlayerDamageReceived.Execute();
    EXPECT_EQ(TextOf("Count"), "");
}

TEST_F(BattleWindowsTest, AMarkerSitsOnItsTargetOrAtTheEdgeTowardsIt) {
    // A marker follows its target only while the frames are seen.
    const Subscription seen = Engine::Current().Watch();
    const Handle<SceneObject> target = AddIndicator({0.0f, 2.0f, 2.5f}).Target.Value();
    Step();
    const RectTransform& marker = *Widget("indicator")->Get<RectTransform>();
    // Anchored at zero is the middle of the screen, where the target stands; there the marker
    // needs no arrow.
    EXPECT_EQ(marker.AnchoredPosition(), Vec2(0.0f));
    EXPECT_EQ(TextOf("Distance"), "2m");
    EXPECT_FALSE(Widget("indicator/Arrow"));

    // Behind and a little to the right: at the bottom, a little right of the middle, pointing
    // down and a little right, the way to turn.
    target->SetPosition({1.0f, 2.0f, -20.0f});
    Step();
    // Half of the room left for the marker's middle: (1920 - 96 - 104) / 2 = 860 across and (1080
    // - 96 - 240) / 2 = 372 up.
    const Vec2 bounds = (Vec2(1920.0f, 1080.0f) - 96.0f - Vec2(104.0f, 240.0f)) / 2.0f;
    // The direction (1, -20) is divided by its larger part and then stretched on each axis by its
    // own bound: 860 / 20 = 43 to the right and 372 down. The arrow keeps the direction before the
    // stretching.
    EXPECT_THAT(Vec3(marker.AnchoredPosition(), 0.0f),
                IsNear({bounds.x / 20.0f, -bounds.y, 0.0f}, 0.5f));
    EXPECT_THAT(Widget("indicator/Arrow")->Up(), IsNear(Normalized(Vec3(1.0f, -20.0f, 0.0f))));
    // A quarter turn to the left, above the camera: at the middle of the left edge.
    target->SetPosition({-20.0f, 30.0f, 0.0f});
    Step();
    // The target's height plays no part: 30 up and 20 to the left still gives the middle of the
    // edge, 860 from the centre.
    EXPECT_THAT(Vec3(marker.AnchoredPosition(), 0.0f), IsNear({-bounds.x, 0.0f, 0.0f}, 0.5f));
    EXPECT_THAT(Widget("indicator/Arrow")->Up(), IsNear(axis::Left));
}

TEST_F(BattleWindowsTest, ANumberRisesAndIsDestroyedEvenWhileHidden) {
    EXPECT_TRUE(LeavesTheGamesNumbers([&] { AddMessage(25, {0.0f, 2.0f, 10.0f}); }));
    // Keeps a handle and not a reference, because the end of the test asks it whether the label
    // still exists.
    const Handle<SceneObject> label = Widget("combat_message");
    EXPECT_EQ(TextOf("combat_message"), "25");
    RunFor(0.5f);
    EXPECT_GT(label->Position().y, 380.0f);
    // Hidden halfway through. The 0.5 and 0.6 seconds together outlast the one second of the
    // curve, so the label has to go although nobody sees it.
    Open<CombatMessagesViewModel>().Hide.Execute();
    RunFor(0.6f);
    EXPECT_FALSE(label);
}

TEST_F(BattleWindowsTest, TheWholeBattleInterfaceShowsItsModelsSideBySide) {
    auto& battle = Open<BattleScreenViewModel>();
    battle.LevelStages.SetValue({{0.3f, false}, {0.65f, false}, {1.0f, true}});
    battle.LevelProgress.SetValue(0.45f);
    battle.PlayerHealthBar.Configuration.SetValue(&bars.player);
    battle.PlayerHealthBar.Icon.SetValue(Sprite("icon:account"));
    battle.PlayerHealthBar.Health.SetValue(0.7f);
    // The bar has four cells of 0.25 each, so 0.625 fills two and leaves the third half full, as
    // checked at the end.
    battle.PlayerHealthBar.Power.SetValue(0.625f);
    battle.SubscriptionRewardViewModel.IsActive.SetValue(true);
    // 26 hours, 5 minutes and 9 seconds: the hours run on past 24 instead of turning into a day.
    battle.SubscriptionRewardViewModel.TimeLeft.SetValue(TimeSpan::FromSeconds(26 * 3600 + 309));
    battle.SubscriptionRewardViewModel.StartTimer.Execute();
    battle.HitsDamageViewModel.CanShow.SetValue(true);
    battle.HitsDamageViewModel.MaxItemsCount.SetValue(4);
    battle.HitsDamageViewModel.CurrentItemIndex.SetValueAndNotify(0);
    // The label cuts after one decimal and does not round, so 1.58 reads x1.5.
    battle.HitsDamageViewModel.DamageMultiplier.SetValue(1.58f);

    auto& input = Open<InputPopupViewModel>();
    input.JoystickPosition.SetValue({264.0f, 232.0f});
    input.CurrentSkillsViewVariantName.SetValue(SkillsViewVariantName::New);
    AddSkill(input, "Attack", "sword", "J");
    AddSkill(input, "WebSwing", "anchor", "Space");
    AddSkill(input, "Evade", "run", "Shift");
    AddSkill(input, "Ultimate", "flash", "R").SetFillProgress.Execute(1.0f);
    SkillInputViewModel& cooling = AddSkill(input, "Strike", "fire", "K");
    cooling.IsActive.SetValue(false);
    cooling.IsActiveCooldown.SetValue(true);
    // A quarter of the 8 seconds has passed, so 8 * 0.75 = 6 are left to show.
    cooling.SetCooldown.Execute(0.25f, 8.0f);

    AddBar({2.0f, 2.0f, 10.0f}).HasAttackToken.SetValue(true);
    AddIndicator({-60.0f, 2.0f, 10.0f});
    for (int hit = 0; hit < 12; ++hit) {
        Open<ComboMeterPopupViewModel>().EnemyHit.Execute();
    }
    RunFor(0.5f);
    // Added after the run, as a number lives for just a second and should still be fresh in the
    // picture.
    AddMessage(128, {-1.0f, 2.0f, 10.0f});
    Inspect("battle");

    EXPECT_EQ(TextOf("Strike/Seconds"), "6");
    EXPECT_EQ(TextOf("Multiplier"), "x1.5");
    EXPECT_EQ(TextOf("Timer"), "26:05:09");
    EXPECT_FLOAT_EQ(Widget("Power3/Charge")->Get<Image>()->fillAmount, 0.5f);
    EXPECT_NEAR(Widget("Progress/Fill")->Get<Image>()->fillAmount, 0.45f, 0.003f);
    fingers.Tap("Pause");
}

} // namespace
} // namespace korvath
