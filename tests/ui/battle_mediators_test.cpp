/*
 * Plays real fights through simulated fingers and keys and checks that the battle windows follow
 * the units, and the units the windows. Input goes in through the buttons or the stick, the hero
 * or the camera reacts, and the tests read the result from widgets, view models or recorded
 * signals. Frames advance only when a test steps or runs for a time, so an expectation holds for
 * exactly the frames that have passed. Where positions on the screen matter, a test also keeps a
 * subscription that marks the frames as watched, since bars do not follow their units otherwise.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "levels/combo_meter_info_provider.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/enemies/enemy_controller.h"
#include "levels/spawning/spawn_point.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "presentation/cameras/camera_manager.h"
#include "support/game/fight_interface_test.h"
#include "support/game/window_inspection.h"
#include "ui/views/battle/battle_screen.h"
#include "ui/views/battle/health_bar_set_popup.h"
#include "ui/views/battle/indicators_popup.h"
#include "ui/views/battle/input_popup.h"
#include "ui/views/rewards/daily_reward_popups.h"
#include "ui/views/system/level_popups.h"
#include "ui/views/system/loading_popup.h"
#include "ui/views/widgets/subscription_reward.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "utility/localization/language_controller.h"

namespace korvath {
namespace {

class BattleMediatorsTest : public FightInterfaceTest {
protected:
    // Spawns an enemy and also reports it as active to the provider. The controller is looked up
    // among the unit's children, so the unit must carry one.
    Handle<IUnit> AddEnemy(Vec3 position) {
        const Handle<IUnit> enemy = SpawnEnemy(position);
        scope.Resolve<IActiveEnemyProvider>().ActivateEnemy(
            enemy->Transform().GetInChildren<EnemyController>());
        return enemy;
    }
};

TEST_F(BattleMediatorsTest, LoadingTakesASecondOrTwoAndEndsWithAFullBar) {
    const auto& loading = ModelOf<LoadingPopupViewModel>();
    // Still loading after 0.8 seconds and done at most 1.5 seconds later, so the whole wait has to
    // end between 0.8 and about 2.3 seconds.
    RunFor(0.8f);
    EXPECT_TRUE(Widget("loading_popup"));
    EXPECT_FALSE(loading.IsLoaded.Value());
    EXPECT_TRUE(RunUntil([&] { return loading.IsLoaded.Value(); }, 1.5f));
    // The fill grows by moving its right anchor, so 1.0 means that it spans the whole bar.
    EXPECT_EQ(Widget("Bar/Fill")->Get<RectTransform>()->AnchorMax().x, 1.0f);
}

TEST_F(BattleMediatorsTest, InEveryLayoutTheControlsDriveTheHeroAndThenItsReplacement) {
    for (int layout = 0; layout < 3; ++layout) {
        SCOPED_TRACE(layout);
        Resolve<IGameSettingsConfiguration>().SetSkillsViewVariant(layout);
        ShowBattle();
        EXPECT_EQ(static_cast<bool>(Widget("WebZip")), layout == 2);
        hero->State().SpendHealth(HealthOf(*hero) / 2);
        RunFor(1.5f);
        // The reference is held across ReplaceHero, so the gauge has to outlive the hero whose
        // health it showed.
        const Gauge& trail = *Widget("Hero/Health/Impact")->Get<Gauge>();
        EXPECT_LT(trail.Value(), 0.9f);
        ReplaceHero();
        Step();
        // The new hero's panel starts full, and does not climb up from the last one's.
        EXPECT_FLOAT_EQ(trail.Value(), 1.0f);
        RunFor(0.3f);

        std::vector<std::string> used;
        // Subscribed after the replacement, because the events belong to the unit and the old
        // hero's would no longer report what the buttons do.
        const Subscription skills = hero->Events().Subscribe<SkillStartSignal>(
            [&](const SkillStartSignal& signal) { used.push_back(signal.Skill->Family()); });
        // Finger 0 pushes the stick straight up and stays down while finger 1 taps Evade, so
        // steering and a skill are tried together.
        fingers.Down({200, 200}, 0);
        fingers.Move({200, 400}, 0);
        RunFor(0.5f);
        // This is the distance from the world's origin, not from the place where the hero began to
        // move.
        EXPECT_GT(Length(Horizontal(hero->Position())), 1.0f);
        fingers.Down(Fingers::CentreOf("Evade"), 1);
        Step(2);
        fingers.Up(Fingers::CentreOf("Evade"), 1);
        fingers.Up({200, 400}, 0);
        EXPECT_THAT(used, testing::ElementsAre("Evade"));

        // The callback gives the seconds left and the label rounds them up, so 2.5 is shown as 3.
        hero->Events().Fire(SkillLaunchResponseSignal{"Attack", [] { return 2.5f; }, 10.0f,
                                                      SkillResponseType::SuccessUsage});
        EXPECT_EQ(TextOf("Attack/Seconds"), "3");
        // An Available answer ends the wait at once, although the callback before it would have
        // gone on returning 2.5.
        hero->Events().Fire(
            SkillLaunchResponseSignal{"Attack", {}, 0.0f, SkillResponseType::Available});
        EXPECT_FALSE(Widget("Attack/Cooldown"));
        hero->State().SpendHealth(HealthOf(*hero) / 2);
        EXPECT_NEAR(ModelOf<BattleScreenViewModel>().PlayerHealthBar.Health.Value(), 0.5f, 0.01f);
        // No enemy was added, so the one entry is the hero's. A replaced hero that left its bar
        // behind would raise the count with each layout.
        EXPECT_EQ(ModelOf<HealthBarSetPopupViewModel>().Units.Count(), 1);
    }
}

TEST_F(BattleMediatorsTest, AUsedSkillCountsDownAndTheUltimateFillsLightsAndStrikes) {
    ShowBattle();
    RunFor(0.3f);
    std::vector<std::string> used;
    const Subscription skills = hero->Events().Subscribe<SkillStartSignal>(
        [&](const SkillStartSignal& signal) { used.push_back(signal.Skill->Family()); });

    fingers.Tap("Evade");
    Step();
    EXPECT_TRUE(Widget("Evade/Cooldown"));
    // The wait is over within the next 0.8 seconds, yet it reads 1 and not 0, because part of a
    // second is rounded up.
    EXPECT_EQ(TextOf("Evade/Seconds"), "1");
    RunFor(0.8f);
    EXPECT_FALSE(Widget("Evade/Cooldown"));
    EXPECT_TRUE(Widget("Evade/Ready"));

    // The frame on which the wait runs out shows "0" before the button comes back.
    float left = 1.0f;
    // The callback reads the local by reference, so the test can end the wait by setting it to
    // zero instead of letting time pass. The local must live as long as the button may still ask.
    hero->Events().Fire(SkillLaunchResponseSignal{"Evade", [&left] { return left; }, 2.0f,
                                                  SkillResponseType::SuccessUsage});
    left = 0.0f;
    Step();
    EXPECT_EQ(TextOf("Evade/Seconds"), "0");
    Step();
    EXPECT_FALSE(Widget("Evade/Cooldown"));

    const auto needed = float(hero->State().AttackPowerForUltimate());
    const Image& charge = *Widget("Ultimate/Charge")->Get<Image>();
    EXPECT_FALSE(Widget("Ultimate/Ready"));
    // Half of the need fills half of the ring. The full need added below brings the sum to 1.5
    // times what is needed, which is why the next check accepts 1 or more.
    hero->State().ReceiveAttackPower(needed / 2.0f);
    Step();
    EXPECT_FLOAT_EQ(charge.fillAmount, 0.5f);
    EXPECT_FALSE(Widget("Ultimate/Ready"));
    hero->State().ReceiveAttackPower(needed);
    Step();
    EXPECT_GE(charge.fillAmount, 1.0f);
    EXPECT_TRUE(Widget("Ultimate/Ready"));
    // With someone to strike: nobody near, the charge is kept.
    AddEnemy({0.0f, 0.0f, 2.0f});
    fingers.Tap("Ultimate");
    Step();
    // The answer fired by hand for Evade adds no entry, since it is a response and not a start of
    // a skill.
    EXPECT_THAT(used, testing::ElementsAre("Evade", "Ultimate"));
}

TEST_F(BattleMediatorsTest, DraggingThePadTurnsTheCameraAndStopsWithTheFinger) {
    ShowBattle();
    // Asks for the camera on each call, so that both readings are fresh.
    const auto heading = [] { return Resolve<ICameraManager>().PlayerCamera()->AxisRotations().x; };
    const float before = heading();
    fingers.Down({700, 450});
    // Nine moves of 20 units, from 720 to 880. The finger is then lifted where the last move left
    // it, so the lifting itself adds no turn.
    for (float x = 720; x < 900; x += 20) {
        fingers.Move({x, 450});
    }
    Step(2);
    fingers.Up({880, 450});
    RunFor(0.5f);
    const float after = heading();
    // DeltaAngle gives the signed shorter way round, so the check holds when the heading passes
    // 360 and also demands the right direction.
    EXPECT_GT(DeltaAngle(before, after), 10.0f);
    // The first half second let the turn die out; in this one the heading may drift by no more
    // than half a degree.
    RunFor(0.5f);
    EXPECT_NEAR(heading(), after, 0.5f);
}

TEST_F(BattleMediatorsTest, AFightShowsOneNumberAndOneComboHitForEachBlowEvenAfterASecondShowing) {
    const Handle<IUnit> enemy = AddEnemy({1.0f, 0.0f, 4.0f});
    // Shown twice on purpose: if the second showing subscribed again without dropping the first,
    // one blow would give two numbers and a combo of 2.
    ShowBattle();
    ShowBattle();
    RunFor(1.0f);
    Strike(*hero, *enemy, Attack(R"({"data": {"damage": 1}})"));
    // The combo's hit is reported to its provider by hand, once, to go with the single strike.
    scope.Resolve<IComboMeterInfoProvider>().OnEnemyHit();
    Step(10);

    EXPECT_EQ(Widget("combat_messages_popup")->ChildCount(), 1);
    EXPECT_EQ(TextOf("Meter/Count"), "1");
    // Unseen, a bar stays where it was put; it is over its head as soon as someone looks.
    const Vec3 unseen = Widget("Bars")->Child(0).Position();
    enemy->Transform().SetPosition({-1.0f, 0.0f, 5.0f});
    Step();
    EXPECT_EQ(Widget("Bars")->Child(0).Position(), unseen);
    // From here the frames count as watched, until the subscription goes at the end of the test.
    // The bar is read without a step in between, so watching alone must have put it right.
    const Subscription drawn = Engine::Current().Watch();
    const Vec3 head = Camera::Main()->WorldToScreenPoint(
        enemy->Animator().GetBone(HumanoidBone::Head)->Position());
    const Vec3 bar = Widget("Bars")->Child(0).Position();
    EXPECT_NEAR(bar.x, head.x, 4.0f);
    // Screen heights grow upwards, so a positive difference puts the bar above the head, here by 5
    // to 80 pixels.
    EXPECT_THAT(bar.y - head.y, testing::AllOf(testing::Gt(5.0f), testing::Lt(80.0f)));
    // So is the marker, once a frame has passed.
    Step();
    EXPECT_EQ(TextOf("indicator/Distance"), "60m");
    EXPECT_TRUE(Widget("indicator/Arrow"));
    InspectWindows(*this, scope.Resolve<LanguageController>(), "fight");

    enemy->Transform().Destroy();
    Step(2);
    // Back to the count of a fight without enemies: the destroyed unit must take its bar with it.
    EXPECT_EQ(ModelOf<HealthBarSetPopupViewModel>().Units.Count(), 1);
}

TEST_F(BattleMediatorsTest, AnEnemysBarHidesWhileAWallStandsBetweenItAndTheCamera) {
    const Handle<IUnit> enemy = AddEnemy({0.0f, 0.0f, 8.0f});
    ShowBattle();
    const Subscription drawn = Engine::Current().Watch();
    RunFor(0.5f);
    // Bars do not say whose they are, so the enemy's is found by its place, within 80 pixels of
    // the head on the screen. The answer is the active flag of the bar's first child, not of the
    // bar itself. With no bar that near the answer is also false, so the assertion that follows
    // first proves that the bar can be found.
    const auto isShown = [&] {
        for (const Handle<HealthBarView>& bar : World::Current().FindAll<HealthBarView>()) {
            const Vec3 head = Camera::Main()->WorldToScreenPoint(
                enemy->Animator().GetBone(HumanoidBone::Head)->Position());
            if (Distance(Vec2(bar->Object().Position()), Vec2(head)) < 80.0f) {
                return bar->Object().Child(0).IsActiveSelf();
            }
        }
        return false;
    };
    ASSERT_TRUE(isShown());
    const Handle<SceneObject> wall = AddBlock({0.0f, 3.0f, 5.0f}, {6.0f, 6.0f, 0.5f});
    // Hiding is expected within two frames, while coming back is given 0.3 seconds further down.
    Step(2);
    EXPECT_FALSE(isShown());
    // A low wall before its legs leaves the head in sight.
    wall->SetPosition({0.0f, 0.0f, 5.0f});
    // The block was 6 high, so lowering its middle to the ground would still leave 3 of it
    // standing. Only the collider is resized, as the line of sight is judged by that.
    wall->Get<BoxCollider>()->SetSize({6.0f, 0.5f, 0.5f});
    RunFor(0.3f);
    EXPECT_TRUE(isShown());
}

TEST_F(BattleMediatorsTest, AMarkerAtTheEdgeOfTheScreenKeepsClearOfTheButtonsAndTheStick) {
    ShowBattle();
    const Subscription drawn = Engine::Current().Watch();
    Step(2);
    std::vector<Rect> controls;
    for (const Handle<IndicatorObstacle>& control : IndicatorObstacle::Showing()) {
        if (control->IsShowing()) {
            controls.push_back(RectTransform::WorldRectOf(control->Object()));
        }
    }
    // The stick, the attack, swing, evade and finisher buttons, and the hero's bought skills.
    ASSERT_GE(controls.size(), 5u);
    // The comparisons are strict, so rectangles that merely touch do not overlap: one from 0 to 10
    // and one from 10 to 20 fail the test of 10 < 10.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const Rect screen = RectTransform::WorldRectOf(*Widget("indicators_popup"));
    // Goes round the screen in 72 directions, 5 degrees apart. The marker is measured anew for
    // each, while the controls were measured once, since they stay where they are.
    for (float angle = 0.0f; angle < 360.0f; angle += 5.0f) {
        PutTheFightOffTheScreen(angle);
        const Rect marker = RectTransform::WorldRectOf(*Widget("indicator/Badge"));
        for (const Rect& control : controls) {
            EXPECT_FALSE(overlap(marker, control)) << angle;
        }
        // Still at the edge, so that it points the way.
        const Vec2 gap = glm::min(marker.Min() - screen.Min(), screen.Max() - marker.Max());
        // The gap holds the distance to the nearer edge on each axis, and the smaller of the two
        // decides. A marker 30 from the left and 400 from the bottom passes with 30.
        EXPECT_LT(std::min(gap.x, gap.y), 200.0f) << angle;
    }
}

TEST_F(BattleMediatorsTest, WithPremiumOffTheFightHasNoPremiumWidget) {
    // The shipped game leaves premium off.
    ASSERT_FALSE(
        scope.Resolve<IGameConfigProvider>().Get().GameFeatures.IsPremiumSubscriptionEnabled);
    ShowBattle();
    RunFor(1.5f);
    EXPECT_FALSE(Widget("PremiumReward"));
    EXPECT_FALSE(ModelOf<BattleScreenViewModel>().SubscriptionRewardViewModel.IsActive.Value());
    // Nor does it come back when the fight is shown again.
    ShowBattle();
    EXPECT_FALSE(Widget("PremiumReward"));
}

TEST_F(BattleMediatorsTest, WithPremiumOnTheWidgetCountsDownAndOpensTheRewardOfTheDay) {
    // Has to be set before the fight is shown, because the widget is looked for straight
    // afterwards.
    scope.Resolve<IGameConfigProvider>().Get().GameFeatures.IsPremiumSubscriptionEnabled = true;
    ShowBattle();
    ASSERT_TRUE(Widget("PremiumReward"));
    const auto& widget = ModelOf<BattleScreenViewModel>().SubscriptionRewardViewModel;
    EXPECT_FALSE(widget.IsReady.Value());
    // The first reward comes at the time of day the game was begun, so nearly a day from now.
    const TimeSpan first = widget.TimeLeft.Value();
    EXPECT_GT(first, TimeSpan::FromHours(23));
    EXPECT_LE(first, TimeSpan::FromDays(1));
    EXPECT_EQ(TextOf("PremiumReward/Timer"), FormatCountdown(first));
    EXPECT_NE(TextOf("PremiumReward/Timer"), "00:00:00");
    // It runs, once a second.
    RunFor(3.2f);
    const TimeSpan later = widget.TimeLeft.Value();
    // The value moves in whole seconds, so 3.2 seconds may hold one tick more or less than three;
    // the last hundredth covers rounding.
    EXPECT_NEAR((first - later).TotalSeconds(), 3.0, 1.01);
    EXPECT_EQ(TextOf("PremiumReward/Timer"), FormatCountdown(later));
    InspectWindows(*this, scope.Resolve<LanguageController>(), "fight_with_premium");

    fingers.Tap("PremiumReward");
    IUINavigator& navigator = scope.Resolve<IUINavigator>();
    EXPECT_EQ(navigator.GetLastWindow(),
              scope.Resolve<IWindowProvider>().GetPopup<PremiumSubscriptionDailyRewardViewModel>());
    // The controls give way while the reward is open, and going back must bring them up again.
    EXPECT_FALSE(Widget("input_popup"));

    navigator.Back();
    EXPECT_EQ(navigator.GetLastWindow(),
              scope.Resolve<IWindowProvider>().GetScreen<BattleScreenViewModel>());
    EXPECT_TRUE(Widget("input_popup/Attack"));
}

TEST_F(BattleMediatorsTest, EscapePausesOnlyAFightThatIsRunning) {
    const Handle<IUnit> enemy = AddEnemy({0.0f, 0.0f, 8.0f});
    PressKey(Key::Escape);
    EXPECT_FALSE(Widget("pause_popup"));
    ShowBattle();
    // With time already stopped Escape must not open the pause. The scale is put back below, or
    // the next press would be turned down as well.
    Time::SetScale(0.0f);
    PressKey(Key::Escape);
    EXPECT_FALSE(Widget("pause_popup"));
    Time::SetScale(1.0f);

    PressKey(Key::Escape);
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_EQ(scope.Resolve<IViewNavigationTrackingService>().CurrentViewName(),
              "PauseViewMediator");
    // The same key closes the pause and lets time run again.
    PressKey(Key::Escape);
    EXPECT_EQ(Time::Scale(), 1.0f);

    // Once the level is complete the button does nothing, until the fight is shown again.
    scope.Resolve<IComboMeterInfoProvider>().OnLevelComplete();
    fingers.Tap("Pause");
    EXPECT_FALSE(Widget("pause_popup"));
    ShowBattle();
    fingers.Tap("Pause");
    fingers.Tap("Lobby");
    EXPECT_EQ(Time::Scale(), 1.0f);
    // The handle can still be read here: leaving for the lobby switches the enemy off.
    EXPECT_FALSE(enemy->IsActive());
}

} // namespace
} // namespace korvath
