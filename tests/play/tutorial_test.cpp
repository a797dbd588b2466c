#include "engine/platform/input.h"
#include "features/tutorials/tutorial_controller.h"
#include "features/tutorials/tutorial_targets.h"
#include "game_flow/game.h"
#include "levels/game_factory.h"
#include "metagame/services/game_service.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/skill_service.h"
#include "play/whole_game.h"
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
};

TEST_F(TutorialTest, ThePromptsOfAFightFollowOneAnotherAndNeverReturn) {
    LaunchToBattle();
    RunFor(1.0f);
    Resolve<Game>().RestartMission();
    EXPECT_THAT(Prompts(), testing::IsEmpty());
    ReachBattle();

    Obey("Leap", Key::Space, 0.8f);
    Obey("Travel", Key::W, 0.5f);
    Obey("Combo", Key::J, 0.05f);
    Obey("Evade", Key::L, 0.05f);
    EXPECT_THAT(Finished(), ElementsAre("Swinging", "Fighting", "Evading"));

    // The first hero owns only his own finisher, which needs nobody near: a full charge will do.
    const Handle<IUnit> hero = Resolve<IGameFactory>().Player();
    hero->State().ReceiveAttackPower(float(hero->State().AttackPowerForUltimate()));
    Obey("Ultimate", Key::R, 0.05f);
    EXPECT_THAT(Finished(), ElementsAre("Swinging", "Fighting", "Evading", "Finishing"));

    LaunchToBattle();
    RunFor(1.0f);
    EXPECT_THAT(Prompts(), testing::IsEmpty());
}

TEST_F(TutorialTest, TheArrowOfTheMenusLeadsToTheFirstSkill) {
    LaunchToBattle();
    TutorialController& controller = Resolve<TutorialController>();
    const auto popup = Resolve<IWindowModelsFactory>().Build<TutorialPopupViewModel>();
    Resolve<IInventoryService>().AddCash(Cash(1000));
    EXPECT_EQ(controller.CurrentStep(), nullptr);

    Tap("Skills");
    RunFor(1.0f);
    const auto screen = Resolve<IWindowModelsFactory>().Build<SkillsScreenViewModel>();
    SkillViewModel& slot = *screen->SkillTreeViewModel.FindSlot("VornikEvasion");
    if (!slot.IsSelected.Value()) {
        ASSERT_NE(controller.CurrentStep(), nullptr);
        EXPECT_EQ(controller.CurrentStep()->HighlightObject, TutorialTargetObjectTag::SkillSlot);
        slot.Select.Execute(slot.View.Value());
        RunFor(0.5f);
    }
    ASSERT_NE(controller.CurrentStep(), nullptr);
    EXPECT_EQ(controller.CurrentStep()->HighlightObject,
              TutorialTargetObjectTag::SkillLevelUpButton);
    EXPECT_TRUE(popup->Arrow.IsVisible.Value());

    Resolve<ISkillService>().Obtain(CharacterId("Vornik"), SkillId("VornikEvasion"));
    Step();
    EXPECT_THAT(Finished(), testing::Contains("FirstSkill"));
    EXPECT_FALSE(popup->Arrow.IsVisible.Value());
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
