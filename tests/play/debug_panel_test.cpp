#include "engine/debug_panel/debug_panel.h"
#include "engine/platform/input.h"
#include "metagame/services/skill_service.h"
#include "play/whole_game.h"
#include "units/contracts/combat_manager.h"

namespace korvath {
namespace {

using namespace game_view;
using namespace debug_option;

struct DebugPanelTest : WholeGameTest {
    static DebugPanel& Panel() { return Engine::Get<DebugPanel>(); }

    template <class Control>
    static Control Option(std::string_view category, std::string_view name) {
        for (const DebugOption& option : Panel().Options()) {
            if (option.category == category && option.name == name) {
                return std::get<Control>(option.control);
            }
        }
        throw std::out_of_range(std::string(name));
    }

    static void Press(std::string_view category, std::string_view name) {
        Option<Button>(category, name).press();
    }

    /// Whether the game saw anything of it.
    bool Click(Vec2 position) {
        Input& input = Engine::Get<Input>();
        input.SendPointer({MousePointerId, PointerPhase::Down, position});
        input.SendPointer({MousePointerId, PointerPhase::Up, position});
        Step();
        const bool reachedTheGame = !input.PointerEvents().empty();
        RunFor(0.1f);
        return reachedTheGame;
    }
};

TEST_F(DebugPanelTest, OpensWithF1AndKeepsItsClicksFromTheGame) {
    LaunchToBattle();
    bool pressed = false;
    Panel().Add({"A first category", 0, "Press me", Button{[&] { pressed = true; }}});
    EXPECT_TRUE(Click({100, 680}));

    Engine::Get<Input>().SendKey(Key::F1, true);
    RunFor(0.1f);
    ASSERT_TRUE(Panel().IsVisible());
    EXPECT_FALSE(Click({100, 678})) << "the category's header";
    EXPECT_FALSE(Click({30, 651})) << "the button below it";
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(Click({900, 400}));
}

TEST_F(DebugPanelTest, GrantsCashSkillsAndLevels) {
    LaunchToBattle();
    Panel().SetVisible(true);
    const int cash = CashAmount();
    Press("Cash", "Add +100000");
    EXPECT_EQ(CashAmount(), cash + 100000);

    const auto owned = [] {
        return Resolve<ISkillService>().GetObtainedSkills(CharacterId("Vornik")).size();
    };
    Press("Skills", "Unlock All");
    EXPECT_EQ(owned(), 13u);
    Option<Choice>("Skills", "Select Skill").set("WebShot");
    Press("Skills", "Lock");
    EXPECT_EQ(owned(), 12u);
    Press("Skills", "Lock All");
    EXPECT_EQ(owned(), 0u);

    Option<Flag>("Characters", "Unlimited Power Attack").set(true);
    EXPECT_EQ(Resolve<IAttackPowerConfiguration>().AttackPowerForUltimate(), 0);

    Panel().SetVisible(false);
    Option<Number<int>>("Campaign", "Level").set(4);
    Press("Campaign", "Set Level");
    RunFor(1.0f);
    ReachBattle();
    EXPECT_EQ(LevelNumber(), 4);
    Press("Player", "KillPlayer");
    RunFor(0.1f);
    EXPECT_TRUE(Hero()->Has(attr::Dead));
}

TEST_F(DebugPanelTest, TheDebugLevelSpawnsTheChosenEnemies) {
    LaunchToBattle();
    Option<Flag>("Debug Level", "IsEnabled").set(true);
    Press("Debug Level", "Remove Enemy");
    Option<Choice>("Debug Level Enemies", "Enemy").set("Club");
    Option<Number<int>>("Debug Level Enemies", "Count").set(4);
    Press("Debug Level", "Add Enemy");
    Press("Campaign", "Complete Current Level");
    RunFor(1.0f);
    ReachBattle();
    RunFor(3.0f);
    EXPECT_EQ(LivingEnemies().size(), 5u);
}

TEST_F(DebugPanelTest, NoOptionFailsInAFight) {
    LaunchToBattle();
    Panel().SetVisible(true);
    for (const DebugOption& option : Panel().Options()) {
        SCOPED_TRACE(option.name);
        if (const auto* button = std::get_if<Button>(&option.control)) {
            button->press();
        } else if (const auto* flag = std::get_if<Flag>(&option.control)) {
            flag->set(!flag->get());
        } else if (const auto* number = std::get_if<Number<int>>(&option.control)) {
            number->set(std::clamp(1, number->min, number->max));
        }
        RunFor(0.1f);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

} // namespace
} // namespace korvath
