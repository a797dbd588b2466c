/*
 * Plays the whole game through simulated keys, taps and pushes, and checks which tutorial prompts
 * and menu arrows come up, when they go, and which sequences are recorded as completed. The tests
 * launch into battle, wait with RunUntil for a prompt or step to appear, act on it, and then
 * compare what is on show with what the tutorial service lists. Time moves only when a test runs
 * frames, so each check follows a wait long enough for the controller to react. Several tests lean
 * on state left by an earlier stage, such as a death, a won fight or a second launch.
 */
#include "engine/canvas/rect_transform.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "features/tutorials/tutorial_controller.h"
#include "features/tutorials/tutorial_targets.h"
#include "game_flow/game.h"
#include "levels/game_factory.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/services/character_service.h"
#include "metagame/services/game_service.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/skill_service.h"
#include "movement/web_points/web_handles.h"
#include "play/whole_game.h"
#include "support/engine/fingers.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/skills/skills_screen.h"
#include "units/body/unit_body.h"
#include "units/unit.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using namespace game_view;
using testing::ElementsAre;

struct TutorialTest : WholeGameTest {
    // The result follows the order of the tag list, not the order in which prompts came up.
    // Comparing it with a one-element vector therefore asks for that prompt and no other. Each of
    // the five tags must have its object registered when this is called, as the found object is
    // used at once.
    static std::vector<std::string> Prompts() {
        std::vector<std::string> shown;
        for (const char* tag : {"Leap", "Travel", "Combo", "Evade", "Ultimate"}) {
            if (Resolve<ITutorialTargetObjectRegistry>().FindTargetObject(tag)->IsActiveSelf()) {
                shown.emplace_back(tag);
            }
        }
        return shown;
    }

    static std::vector<std::string> Finished() {
        return Resolve<ITutorialService>().GetCompletedSequences();
    }

    /// Works the key as a player would, until the prompt gives way.
    void Obey(const char* prompt, Key key, float heldSeconds) {
        // A fatal failure here leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(RunUntil([&] { return Prompts() == std::vector<std::string>{prompt}; }, 10.0f))
            << prompt;
        // The prompt is looked at before each press, so the key is not pressed again once it has
        // gone. Held for 0.8 s, twenty attempts last 20 * 0.95 = 19 s; held for 0.05 s, they last
        // 4 s. Nothing is checked after the last one: a prompt that stays shows up in the caller's
        // next wait or in Finished().
        for (int attempt = 0; attempt < 20 && Prompts() == std::vector<std::string>{prompt};
             ++attempt) {
            Engine::Get<Input>().SendKey(key, true);
            RunFor(heldSeconds);
            Engine::Get<Input>().SendKey(key, false);
            // The key stays up for a moment so that the next attempt counts as a new press, and
            // the prompt has time to give way.
            RunFor(0.15f);
        }
    }

    /// The first fight, lost and retried: the hero back on a perch with the leap prompt up. Null
    /// when the prompt never shows.
    Handle<IUnit> RetryOntoThePerch() {
        LaunchToBattle();
        KillHero();
        Tap("Retry");
        ReachBattle();
        if (!RunUntil([] { return Prompts() == std::vector<std::string>{"Leap"}; }, 10.0f)) {
            return {};
        }
        return Resolve<IGameFactory>().Player();
    }

    // Four prompts complete three sequences: Leap and Travel both belong to "Swinging", which is
    // not recorded until the second of them is obeyed. Finished() is compared in order, so the
    // sequences must also be completed in this one.
    void FollowTheLessonsUpToTheFinisher() {
        Obey("Leap", Key::Space, 0.8f);
        Obey("Travel", Key::W, 0.5f);
        Obey("Combo", Key::J, 0.05f);
        Obey("Evade", Key::L, 0.05f);
        EXPECT_THAT(Finished(), ElementsAre("Swinging", "Fighting", "Evading"));
    }
};

TEST_F(TutorialTest, ThePromptsOfAFightFollowOneAnotherAndNeverReturn) {
    LaunchToBattle();
    RunFor(1.0f);
    Resolve<Game>().RestartMission();
    // Looked at before the test runs another frame, so the restart itself has to leave no prompt
    // up.
    EXPECT_THAT(Prompts(), testing::IsEmpty());
    ReachBattle();

    FollowTheLessonsUpToTheFinisher();

    // The first hero owns only his own finisher, which needs nobody near: a full charge will do.
    const Handle<IUnit> hero = Resolve<IGameFactory>().Player();
    hero->State().ReceiveAttackPower(float(hero->State().AttackPowerForUltimate()));
    Obey("Ultimate", Key::R, 0.05f);
    EXPECT_THAT(Finished(), ElementsAre("Swinging", "Fighting", "Evading", "Finishing"));

    // A second launch, with the four sequences already completed: a second in battle must bring
    // none of their prompts back.
    LaunchToBattle();
    RunFor(1.0f);
    EXPECT_THAT(Prompts(), testing::IsEmpty());
}

TEST_F(TutorialTest, ADeathHalfwayThroughASequenceHidesItsPromptAndItBeginsAgainAfterTheRetry) {
    LaunchToBattle();
    Obey("Leap", Key::Space, 0.8f);
    // Leap is done and Travel is waiting, so the death falls inside the sequence and nothing may
    // be recorded as completed.
    ASSERT_TRUE(RunUntil([] { return Prompts() == std::vector<std::string>{"Travel"}; }, 10.0f));
    KillHero();
    EXPECT_TRUE(RunUntil([] { return Prompts().empty(); }, 3.0f));
    EXPECT_THAT(Finished(), testing::IsEmpty());

    Tap("Retry");
    ReachBattle();
    // This begins by waiting for Leap alone, so it would fail if the sequence resumed at Travel.
    FollowTheLessonsUpToTheFinisher();
}

TEST_F(TutorialTest, TheArrowOfTheMenusLeadsToTheFirstSkillOnTheScreenThatTheFightOpens) {
    LaunchToBattle();
    TutorialController& controller = Resolve<TutorialController>();
    const auto isArrowShown = [] { return IsShown("Arrow/Bob"); };
    Resolve<IInventoryService>().AddCash(Cash(1000));
    Resolve<IInventoryDecorator>().Reset();
    // Having the cash is not enough: no step begins until the skills screen is open.
    EXPECT_EQ(controller.CurrentStep(), nullptr);

    Tap("Skills");
    RunFor(1.0f);
    const auto screen = Resolve<IWindowModelsFactory>().Build<SkillsScreenViewModel>();
    SkillViewModel& slot = *screen->SkillTreeViewModel.FindSlot("VornikEvasion");
    // The screen may open with this slot already selected. The step that points at the slot is
    // then passed over, and the arrow should be on the level-up button at once.
    if (!slot.IsSelected.Value()) {
        ASSERT_NE(controller.CurrentStep(), nullptr);
        EXPECT_EQ(controller.CurrentStep()->HighlightObject, TutorialTargetObjectTag::SkillSlot);
        EXPECT_TRUE(isArrowShown());
        slot.Select.Execute(slot.View.Value());
        RunFor(0.5f);
    }
    ASSERT_NE(controller.CurrentStep(), nullptr);
    EXPECT_EQ(controller.CurrentStep()->HighlightObject,
              TutorialTargetObjectTag::SkillLevelUpButton);
    EXPECT_TRUE(isArrowShown());
    Tap("Back");
    RunFor(0.5f);
    EXPECT_FALSE(isArrowShown()) << "the arrow's window goes with the screen";
    Tap("Skills");
    EXPECT_TRUE(RunUntil(isArrowShown, 2.0f));

    Tap("Learn");
    // The button goes at once and the arrow with it, while the skill's unlocking is still on show.
    Step(2);
    EXPECT_FALSE(isArrowShown());
    // Completion is recorded later than the arrow goes, so it must be absent two frames after the
    // tap and present within five seconds.
    EXPECT_THAT(Finished(), testing::Not(testing::Contains("FirstSkill")));
    EXPECT_TRUE(RunUntil([] { return std::ranges::count(Finished(), "FirstSkill") > 0; }, 5.0f));
    EXPECT_FALSE(isArrowShown());

    // Saved: it does not come back in the next run of the game.
    Launch();
    ReachBattle();
    EXPECT_THAT(Finished(), testing::Contains("FirstSkill"));
    Tap("Skills");
    RunFor(1.0f);
    // Resolved again, because the reference above was taken before the second Launch.
    EXPECT_EQ(Resolve<TutorialController>().CurrentStep(), nullptr);
    EXPECT_FALSE(isArrowShown());
}

TEST_F(TutorialTest, ASecondHeroIsPointedOutOnTheHeroesScreenUntilThePlayerPicksThem) {
    LaunchToBattle();
    TutorialController& controller = Resolve<TutorialController>();
    // Holds each step as it is announced; a null entry means that the arrow has nothing left to
    // point at. It is declared before the subscription, so it outlives the callback that writes to
    // it.
    std::vector<const TutorialController::Step*> changes;
    const Subscription listening = controller.StepUpdate.Subscribe(
        [&](const TutorialController::Step* step) { changes.push_back(step); });
    const CharacterId second = Resolve<ICharacterConfiguration>().GetAllCharacters().at(1);
    Resolve<ICharacterService>().Obtain(second);

    Tap("Skills");
    RunFor(1.0f);
    // A whole second of frames has passed, yet the step is announced once, not once a frame.
    ASSERT_THAT(changes, testing::SizeIs(1));
    EXPECT_EQ(changes.back()->HighlightObject, TutorialTargetObjectTag::HeroSlot);
    EXPECT_TRUE(IsShown("Arrow/Bob"));
    controller.Update();
    EXPECT_THAT(changes, testing::SizeIs(1)) << "nothing changed, so nothing is told";

    const auto screen = Resolve<IWindowModelsFactory>().Build<SkillsScreenViewModel>();
    Handle<SceneObject> secondButton;
    for (const auto& button : screen->CharacterSelectViewModel.Characters) {
        if (button->CharacterId.Value() == second.ToString()) {
            secondButton = button->ViewObject.Value();
        }
    }
    ASSERT_TRUE(secondButton);
    // The button is picked by the hero's id, so it is touched at its centre on the screen instead
    // of being tapped by name.
    Fingers(*this).Tap(RectTransform::WorldRectOf(*secondButton).Center());
    RunFor(0.5f);
    EXPECT_THAT(Finished(), testing::Contains("SecondHero"));

    EXPECT_EQ(changes.back(), nullptr);
    EXPECT_FALSE(IsShown("Arrow/Bob"));
}

TEST_F(TutorialTest, TheLeapPromptGoesOnceTheHeroHasWalkedOffThePerchThatARetryPutsHimOn) {
    const Handle<IUnit> hero = RetryOntoThePerch();
    ASSERT_TRUE(hero) << "the leap prompt never showed after the retry";

    // Off the edge of his perch, towards the fight, and down to its ground.
    const auto isDown = [&] { return hero->Position().y < MissionPosition().y + 1.0f; };
    // At 60 steps a second this allows ten seconds. The push is worked out again each frame, as
    // the direction to the fight changes while he walks.
    for (int frame = 0; frame < 600 && !isDown(); ++frame) {
        Push(MissionPosition() - hero->Position());
        Step();
    }
    Push({});
    ASSERT_TRUE(isDown()) << "he never came down";
    ASSERT_FALSE(hero->Has(attr::UsingSkill)) << "he was to walk off, not swing";

    EXPECT_TRUE(RunUntil([] { return std::ranges::count(Prompts(), "Leap") == 0; }, 1.0f))
        << "the prompt outstays its moment";
    RunFor(5.0f);
    EXPECT_THAT(Prompts(), testing::Not(testing::Contains("Leap")));
}

/// A flat roof well above the fight, room to stand all round, and away from every strand point
/// that a hero may be put on.
std::optional<Vec3> RoofNearTheFight() {
    QueryFilter solid;
    solid.triggers = Triggers::Ignore;
    const auto groundUnder = [&](Vec3 above, float depth) {
        return Physics::Raycast({above, axis::Down}, depth, solid);
    };
    // Probes eight spots on a circle of 3 m, each from 2 m above the roof to 2 m below it. A ledge
    // 0.5 m high or a missing floor at one of them rules the place out. Strand points are measured
    // on the flat, so one far above or below still counts.
    const auto isRoomy = [&](Vec3 spot) {
        for (float around = 0.0f; around < 360.0f; around += 45.0f) {
            const Vec3 beside = spot + AngleAxis(around, axis::Up) * Vec3(0.0f, 0.0f, 3.0f);
            const auto under = groundUnder(beside + axis::Up * 2.0f, 4.0f);
            if (!under || std::abs(under->point.y - spot.y) > 0.3f) {
                return false;
            }
        }
        return std::ranges::none_of(Resolve<IWebHandlesProvider>().All(), [&](const auto& point) {
            return point->IsFixed() &&
                   Distance(Horizontal(point->Position()), Horizontal(spot)) < 4.0f;
        });
    };
    const Vec3 fight = MissionPosition();
    // Searches outwards in rings from 14 to 40 m, so the roof found is on the nearest ring that
    // has one. Each ray starts 60 m above the fight and takes the first surface below; a normal
    // above 0.95 allows a slope of about 18 degrees.
    for (float reach = 14.0f; reach <= 40.0f; reach += 2.0f) {
        for (float degrees = 0.0f; degrees < 360.0f; degrees += 15.0f) {
            const Vec3 out = AngleAxis(degrees, axis::Up) * Vec3(0.0f, 0.0f, reach);
            const auto hit = groundUnder(fight + out + axis::Up * 60.0f, 120.0f);
            if (hit && hit->normal.y > 0.95f && hit->point.y > fight.y + 5.0f &&
                isRoomy(hit->point)) {
                return hit->point;
            }
        }
    }
    return std::nullopt;
}

TEST_F(TutorialTest, TheLeapPromptGoesOnceTheHeroStandsOnARoofAwayFromHisPerch) {
    const Handle<IUnit> hero = RetryOntoThePerch();
    ASSERT_TRUE(hero) << "the leap prompt never showed after the retry";
    const std::optional<Vec3> roof = RoofNearTheFight();
    ASSERT_TRUE(roof) << "no roof near the fight";

    // As a zip onto a roof leaves him: on his feet up there, high above the fight.
    hero->Body().ForceMoveTo(*roof + axis::Up * 0.1f);
    ASSERT_TRUE(RunUntil([&] { return hero->State().IsOnGround(); }, 2.0f));
    EXPECT_TRUE(RunUntil([] { return std::ranges::count(Prompts(), "Leap") == 0; }, 1.0f))
        << "the prompt outstays its moment";
    RunFor(3.0f);
    EXPECT_THAT(Prompts(), testing::Not(testing::Contains("Leap")));
    // The roof lies more than 5 m above the fight, so this allows him to settle a little but not
    // to fall off.
    EXPECT_GT(hero->Position().y, MissionPosition().y + 3.0f) << "he was to stay on the roof";
}

TEST_F(TutorialTest, AShortLeapFromThePerchDropsANewHeroNearTheFightFacingIt) {
    LaunchToBattle();
    const Handle<IUnit> hero = Resolve<IGameFactory>().Player();
    ASSERT_TRUE(RunUntil([&] { return Prompts() == std::vector<std::string>{"Leap"}; }, 10.0f));
    Engine::Get<Input>().SendKey(Key::Space, true);
    RunFor(0.3f);
    Engine::Get<Input>().SendKey(Key::Space, false);
    // Leaving the perch is awaited first; otherwise the wait for the ground could be met before he
    // has leapt.
    ASSERT_TRUE(RunUntil([&] { return !hero->IsActive() || !hero->Has(attr::OnPillar); }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return hero->State().IsOnGround(); }, 5.0f));
    RunFor(0.5f);

    // Inside the ring of the fighting ground, short of its middle, with the enemies ahead.
    const Vec3 toFight = Horizontal(MissionPosition() - hero->Position());
    EXPECT_LT(Length(toFight), 11.7f);
    EXPECT_GT(Length(toFight), 2.0f);
    EXPECT_NEAR(hero->Position().y, MissionPosition().y, 0.5f);
    // A dot product above 0.5 means that he faces within about 60 degrees of the fight.
    EXPECT_GT(Dot(Normalized(toFight), Horizontal(hero->Transform().Forward())), 0.5f);
}

TEST_F(TutorialTest, TheFightsLessonsWaitForEnemiesCloseByAndGoWithThem) {
    const auto nearestEnemy = [] {
        // With no enemy alive the distance stays infinite, so it never counts as near.
        float nearest = std::numeric_limits<float>::infinity();
        for (const Handle<IUnit>& enemy : LivingEnemies()) {
            nearest = std::min(nearest, Distance(enemy->Position(), Hero()->Position()));
        }
        return nearest;
    };
    LaunchToBattle();
    Obey("Leap", Key::Space, 0.8f);
    Obey("Travel", Key::W, 0.5f);
    Obey("Combo", Key::J, 0.05f);
    ASSERT_TRUE(RunUntil([] { return Prompts() == std::vector<std::string>{"Evade"}; }, 3.0f));
    KillAllEnemies();
    EXPECT_TRUE(RunUntil([] { return Prompts().empty(); }, 1.0f)) << "the fight is won";

    // The next level puts him on a perch far from its fight, with the charge for a finisher.
    ReachBattle();
    ASSERT_GT(nearestEnemy(), 30.0f);
    const Handle<IUnit> hero = Hero();
    // With the full charge in hand, only the distance to the enemies is left to hold the
    // finisher's prompt back.
    hero->State().ReceiveAttackPower(float(hero->State().AttackPowerForUltimate()));
    for (int check = 0; check < 10; ++check) {
        RunFor(0.5f);
        EXPECT_THAT(Prompts(), testing::IsEmpty()) << nearestEnemy() << " m from the nearest";
    }

    JumpOffThePerch();
    const bool isNear = RunUntil(
        [&] {
            // He heads for the first enemy in the list, which need not be the closest, while the
            // condition measures to whichever is closest. With none left the push is zero.
            const Handle<IUnit> nearest = LivingEnemies().empty() ? nullptr : LivingEnemies()[0];
            Push(nearest ? nearest->Position() - Hero()->Position() : Vec3());
            return nearestEnemy() < 6.0f;
        },
        40.0f);
    Push({});
    ASSERT_TRUE(isNear) << "he never reached the fight, " << nearestEnemy() << " m away";
    // Close to the fight the two lessons left take their turns, whichever has its moment first.
    for (int lesson = 0; lesson < 2; ++lesson) {
        ASSERT_TRUE(RunUntil([] { return Prompts().size() == 1; }, 10.0f))
            << nearestEnemy() << " m from the nearest";
        const std::string shown = Prompts().front();
        // Only Evade and Ultimate are still to be learnt, so any prompt other than Evade is
        // answered with the finisher's key.
        Obey(shown.c_str(), shown == "Evade" ? Key::L : Key::R, 0.05f);
    }
    EXPECT_THAT(Finished(),
                testing::UnorderedElementsAre("Swinging", "Fighting", "Evading", "Finishing"));
}

} // namespace
} // namespace korvath
