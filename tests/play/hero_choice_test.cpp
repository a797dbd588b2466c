/*
 * Plays the game up to a fight and checks when a hero picked on the skills screen takes over: in
 * the level at hand if the present one still stands on the perch, or in the next level once he has
 * jumped down. Both tests pick through taps on the windows, then compare the preset id of the unit
 * that is fighting with the id of the pick.
 */
#include "engine/canvas/rect_transform.h"
#include "levels/game_factory.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/services/character_service.h"
#include "play/whole_game.h"
#include "support/engine/fingers.h"
#include "support/game/window_inspection.h"
#include "support/game/window_test.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/skills/skills_screen.h"
#include "units/factory/unit_preset.h"
#include "units/stats/unit_stats.h"
#include "units/unit.h"
#include "utility/localization/language_controller.h"

namespace korvath {
namespace {

using namespace game_view;

struct HeroChoiceTest : WholeGameTest {
    // Asks the factory afresh on each call, so the answer follows a change of player between two
    // calls.
    static std::string Fighter() { return Resolve<IGameFactory>().Player()->Stats().Preset()->id; }

    /// Gives the player a second hero, and picks him on the skills screen opened from the fight.
    CharacterId ChooseSecondHero() {
        // With fewer than two characters configured, at throws and the test fails here.
        const CharacterId second = Resolve<ICharacterConfiguration>().GetAllCharacters().at(1);
        Resolve<ICharacterService>().Obtain(second);
        Tap("Skills");
        RunFor(1.0f);
        const auto screen = Resolve<IWindowModelsFactory>().Build<SkillsScreenViewModel>();
        for (const auto& button : screen->CharacterSelectViewModel.Characters) {
            // The buttons are matched by character id, not by place, so their order on the screen
            // does not matter.
            if (button->CharacterId.Value() == second.ToString()) {
                Fingers(*this).Tap(
                    RectTransform::WorldRectOf(*button->ViewObject.Value()).Center());
            }
        }
        RunFor(0.5f);
        return second;
    }
};

TEST_F(HeroChoiceTest, AHeroChosenBeforeTheLeapFromThePerchTakesTheLevelAtOnce) {
    LaunchToBattle();
    // The pick must come while he is still on the perch, or this would be the case of the next
    // test.
    ASSERT_TRUE(Hero()->Has(attr::OnPillar));
    const CharacterId second = ChooseSecondHero();
    EXPECT_FALSE(IsShown("Preview/PlaysFrom")) << "nothing to wait for";

    Tap("Back");
    ReachBattle();
    EXPECT_EQ(Fighter(), second.ToString());
    EXPECT_TRUE(Hero()->IsActive());
    EXPECT_EQ(LevelNumber(), 1);
}

TEST_F(HeroChoiceTest, AHeroChosenDuringAFightIsToldToComeNextAndFightsTheNextLevel) {
    LaunchToBattle();
    JumpOffThePerch();
    const std::string first = Fighter();
    const CharacterId second = ChooseSecondHero();
    // Were both the same hero, the checks on who fights before and after the level change would
    // prove nothing.
    ASSERT_NE(second.ToString(), first);
    EXPECT_EQ(WindowTest::TextOf("Preview/PlaysFrom"),
              fmt::format("{} plays from the next level", WindowTest::TextOf("Preview/HeroName")));
    InspectWindows(*this, Resolve<LanguageController>(), "hero_chosen_in_a_fight");

    Tap("Back");
    RunFor(0.5f);
    EXPECT_EQ(Fighter(), first) << "the fight goes on with the hero who began it";
    // Read before the enemies die, so that the later check shows the level really moved on.
    const int level = LevelNumber();
    KillAllEnemies();
    ReachBattle();
    ASSERT_GT(LevelNumber(), level);
    EXPECT_EQ(Fighter(), second.ToString());
    EXPECT_TRUE(Hero()->IsActive());

    // The one fighting needs no word.
    Tap("Skills");
    RunFor(1.0f);
    EXPECT_FALSE(IsShown("Preview/PlaysFrom"));
}

} // namespace
} // namespace korvath
