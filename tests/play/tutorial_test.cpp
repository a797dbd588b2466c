#include "engine/canvas/rect_transform.h"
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
#include "play/whole_game.h"
#include "support/engine/fingers.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/skills/skills_screen.h"
#include "units/unit.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using namespace game_view;
using testing::ElementsAre;

struct TutorialTest : WholeGameTest {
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
        ASSERT_TRUE(RunUntil([&] { return Prompts() == std::vector<std::string>{prompt}; }, 10.0f))
            << prompt;
        for (int attempt = 0; attempt < 20 && Prompts() == std::vector<std::string>{prompt};
             ++attempt) {
            Engine::Get<Input>().SendKey(key, true);
            RunFor(heldSeconds);
            Engine::Get<Input>().SendKey(key, false);
            RunFor(0.15f);
        }
    }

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
    EXPECT_THAT(Prompts(), testing::IsEmpty());
    ReachBattle();

    FollowTheLessonsUpToTheFinisher();

    // The first hero owns only his own finisher, which needs nobody near: a full charge will do.
    const Handle<IUnit> hero = Resolve<IGameFactory>().Player();
    hero->State().ReceiveAttackPower(float(hero->State().AttackPowerForUltimate()));
    Obey("Ultimate", Key::R, 0.05f);
    EXPECT_THAT(Finished(), ElementsAre("Swinging", "Fighting", "Evading", "Finishing"));

    LaunchToBattle();
    RunFor(1.0f);
    EXPECT_THAT(Prompts(), testing::IsEmpty());
}

TEST_F(TutorialTest, ADeathHalfwayThroughASequenceHidesItsPromptAndItBeginsAgainAfterTheRetry) {
    LaunchToBattle();
    Obey("Leap", Key::Space, 0.8f);
    ASSERT_TRUE(RunUntil([] { return Prompts() == std::vector<std::string>{"Travel"}; }, 10.0f));
    KillHero();
    EXPECT_TRUE(RunUntil([] { return Prompts().empty(); }, 3.0f));
    EXPECT_THAT(Finished(), testing::IsEmpty());

    Tap("Retry");
    ReachBattle();
    FollowTheLessonsUpToTheFinisher();
}

TEST_F(TutorialTest, TheArrowOfTheMenusLeadsToTheFirstSkillOnTheScreenThatTheFightOpens) {
    LaunchToBattle();
    TutorialController& controller = Resolve<TutorialController>();
    const auto isArrowShown = [] { return IsShown("Arrow/Bob"); };
    Resolve<IInventoryService>().AddCash(Cash(1000));
    Resolve<IInventoryDecorator>().Reset();
    EXPECT_EQ(controller.CurrentStep(), nullptr);

    Tap("Skills");
    RunFor(1.0f);
    const auto screen = Resolve<IWindowModelsFactory>().Build<SkillsScreenViewModel>();
    SkillViewModel& slot = *screen->SkillTreeViewModel.FindSlot("VornikEvasion");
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
    EXPECT_THAT(Finished(), testing::Not(testing::Contains("FirstSkill")));
    EXPECT_TRUE(RunUntil([] { return std::ranges::count(Finished(), "FirstSkill") > 0; }, 5.0f));
    EXPECT_FALSE(isArrowShown());

    // Saved: it does not come back in the next run of the game.
    Launch();
    ReachBattle();
    EXPECT_THAT(Finished(), testing::Contains("FirstSkill"));
    Tap("Skills");
    RunFor(1.0f);
    EXPECT_EQ(Resolve<TutorialController>().CurrentStep(), nullptr);
    EXPECT_FALSE(isArrowShown());
}

TEST_F(TutorialTest, ASecondHeroIsPointedOutOnTheHeroesScreenUntilThePlayerPicksThem) {
    LaunchToBattle();
    TutorialController& controller = Resolve<TutorialController>();
    std::vector<const TutorialController::Step*> changes;
    const Subscription listening = controller.StepUpdate.Subscribe(
        [&](const TutorialController::Step* step) { changes.push_back(step); });
    const CharacterId second = Resolve<ICharacterConfiguration>().GetAllCharacters().at(1);
    Resolve<ICharacterService>().Obtain(second);

    Tap("Skills");
    RunFor(1.0f);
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
    Fingers(*this).Tap(RectTransform::WorldRectOf(*secondButton).Center());
    RunFor(0.5f);
    EXPECT_THAT(Finished(), testing::Contains("SecondHero"));

    EXPECT_EQ(changes.back(), nullptr);
    EXPECT_FALSE(IsShown("Arrow/Bob"));
}

TEST_F(TutorialTest, TheLeapPromptGoesOnceTheHeroHasWalkedOffThePerchThatARetryPutsHimOn) {
    LaunchToBattle();
    KillHero();
    Tap("Retry");
    ReachBattle();
    const Handle<IUnit> hero = Resolve<IGameFactory>().Player();
    ASSERT_TRUE(RunUntil([] { return Prompts() == std::vector<std::string>{"Leap"}; }, 10.0f));

    // Off the edge of his perch, towards the fight, and down to its ground.
    const auto isDown = [&] { return hero->Position().y < MissionPosition().y + 1.0f; };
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

TEST_F(TutorialTest, AShortLeapFromThePerchDropsANewHeroNearTheFightFacingIt) {
    LaunchToBattle();
    const Handle<IUnit> hero = Resolve<IGameFactory>().Player();
    ASSERT_TRUE(RunUntil([&] { return Prompts() == std::vector<std::string>{"Leap"}; }, 10.0f));
    Engine::Get<Input>().SendKey(Key::Space, true);
    RunFor(0.3f);
    Engine::Get<Input>().SendKey(Key::Space, false);
    ASSERT_TRUE(RunUntil([&] { return !hero->IsActive() || !hero->Has(attr::OnPillar); }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return hero->State().IsOnGround(); }, 5.0f));
    RunFor(0.5f);

    // Inside the ring of the fighting ground, short of its middle, with the enemies ahead.
    const Vec3 toFight = Horizontal(MissionPosition() - hero->Position());
    EXPECT_LT(Length(toFight), 11.7f);
    EXPECT_GT(Length(toFight), 2.0f);
    EXPECT_NEAR(hero->Position().y, MissionPosition().y, 0.5f);
    EXPECT_GT(Dot(Normalized(toFight), Horizontal(hero->Transform().Forward())), 0.5f);
}

} // namespace
} // namespace korvath
