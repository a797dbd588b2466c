#include "engine/content/content_library.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/enemies/enemy_controller.h"
#include "skills/skill_catalogue.h"
#include "support/game/fight_interface_test.h"
#include "support/game/shipped_content.h"
#include "support/game/window_inspection.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "utility/localization/language_controller.h"

#include <functional>

namespace korvath {
namespace {

/// Every hero with the whole of his skill tree bought, pressing his finisher and strand buttons
/// with a full charge, beside one enemy or in the air.
class SkillPressesTest : public FightInterfaceTest {
protected:
    void SpawnFullyTrainedHero(const std::string& preset) {
        ReplaceHero();
        hero->Transform().Destroy();
        Step();
        SpawnHero(preset);
        const auto& decoder = ContentLibrary::Current().Load<SkillsDecoderConfiguration>(
            fmt::format("{}_bought_skills", ShippedContent::KindName(preset)));
        for (const DecodedSkill& skill : decoder.DecodedSkills) {
            for (const auto& model : decoder.GetActiveSkills(skill.Id, 1)) {
                hero->CombatManager().SkillTaskManager().AddSkill(model.Get());
            }
        }
        ShowBattle();
        RunFor(0.3f);
    }

    Handle<IUnit> AddEnemy(float distance) {
        const Handle<IUnit> enemy = SpawnEnemy({0.0f, 0.0f, distance});
        scope.Resolve<IActiveEnemyProvider>().ActivateEnemy(
            enemy->Transform().GetInChildren<EnemyController>());
        return enemy;
    }

    void Charge() {
        hero->State().ReceiveAttackPower(float(hero->State().AttackPowerForUltimate()));
        Step();
    }

    /// What the press did within two frames: the skills it started, or the refusal its button
    /// shows.
    struct Answer {
        std::vector<std::string> started;
        bool isRefusalShown = false;
        std::string reason;
    };

    Answer Press(const std::string& family) {
        Answer answer;
        const Subscription starts = hero->Events().Subscribe<SkillStartSignal>(
            [&](const SkillStartSignal& signal) { answer.started.push_back(signal.Skill->Key()); });
        fingers.Down(Fingers::CentreOf(family));
        Step(2);
        fingers.Up(Fingers::CentreOf(family));
        answer.isRefusalShown = static_cast<bool>(Widget(family + "/Refused"));
        answer.reason = Widget(family + "/Reason") ? TextOf(family + "/Reason") : "";
        return answer;
    }
};

TEST_F(SkillPressesTest, EveryPressOfTheFinisherOrTheStrandStartsItOrSaysWhyNotAtOnce) {
    const std::vector<std::string> presets = ShippedContent(ContentLibrary::Current()).Heroes();
    for (const std::string& preset : presets) {
        for (const std::string family : {"Ultimate", "Web"}) {
            for (const float distance : {1.0f, 3.0f, 5.0f, 30.0f}) {
                SCOPED_TRACE(
                    fmt::format("{} pressing {} {} m from an enemy", preset, family, distance));
                SpawnFullyTrainedHero(preset);
                const Handle<IUnit> enemy = AddEnemy(distance);
                Charge();
                ASSERT_TRUE(Widget(family)) << "no button";

                const Answer answer = Press(family);
                const bool isStarted = !answer.started.empty();
                EXPECT_TRUE(isStarted != answer.isRefusalShown)
                    << "started " << answer.started.size() << ", refused " << answer.isRefusalShown;
                // Nobody within reach of anything is what a player can mend by going closer.
                if (distance > 20.0f && answer.started.empty()) {
                    EXPECT_EQ(answer.reason, "Get closer");
                }
                enemy->Transform().Destroy();
                Step();
            }
        }
    }
}

TEST_F(SkillPressesTest, ARefusedFinisherAsksTheHeroToLandFirstButNeverToGoNearerToOneWhoIsDown) {
    struct Case {
        const char* name;
        float enemyDistance;
        std::function<void(IUnit& hero, IUnit& enemy)> setUp;
        /// Of a refusal; empty for one that must say anything but "Get closer".
        const char* reason;
    };
    const Case cases[] = {
        // Too close for the finishers that reach far, and nobody that the near ones may take.
        {"beside an enemy who is down", 1.0f,
         [](IUnit&, IUnit& enemy) { enemy.Attributes().Apply(attr::Laying); }, ""},
        {"in the air", 3.0f,
         [](IUnit& hero, IUnit&) {
             hero.Body().ForceMoveTo(hero.Position() + Vec3(0.0f, 6.0f, 0.0f));
         },
         "Land first"},
    };
    for (const Case& each : cases) {
        for (const std::string& preset : ShippedContent(ContentLibrary::Current()).Heroes()) {
            SCOPED_TRACE(fmt::format("{} {}", preset, each.name));
            SpawnFullyTrainedHero(preset);
            const Handle<IUnit> enemy = AddEnemy(each.enemyDistance);
            Charge();
            each.setUp(*hero, *enemy);
            Step(2);
            ASSERT_EQ(hero->State().IsOnGround(), std::string_view(each.reason) != "Land first");

            const Answer answer = Press("Ultimate");
            EXPECT_TRUE(!answer.started.empty() || answer.isRefusalShown);
            if (answer.started.empty() && *each.reason != '\0') {
                EXPECT_EQ(answer.reason, each.reason);
            }
            EXPECT_NE(answer.reason, "Get closer");
            enemy->Transform().Destroy();
            Step();
        }
    }
}

TEST_F(SkillPressesTest, APressRefusedWhileTheHeroStaggersGivesNoReason) {
    SpawnFullyTrainedHero("zeffa_preset");
    Charge();
    // Nobody about, but it is the stagger that stops the finisher.
    hero->Attributes().Apply(attr::Stunned);
    ASSERT_FALSE(hero->CanUseSkill());
    const Answer answer = Press("Ultimate");
    EXPECT_TRUE(answer.isRefusalShown);
    EXPECT_EQ(answer.reason, "");
    hero->Attributes().Remove(attr::Stunned);
}

TEST_F(SkillPressesTest, ARefusalFadesAndAPressThatWorksShowsNone) {
    SpawnFullyTrainedHero("zeffa_preset");
    Charge();
    const Answer far = Press("Ultimate");
    ASSERT_TRUE(far.isRefusalShown);
    EXPECT_EQ(far.reason, "Get closer");
    InspectWindows(*this, scope.Resolve<LanguageController>(), "refused_finisher");
    RunFor(1.5f);
    EXPECT_FALSE(Widget("Ultimate/Refused"));

    AddEnemy(2.0f);
    const Answer near = Press("Ultimate");
    EXPECT_FALSE(near.started.empty());
    EXPECT_FALSE(near.isRefusalShown);

    // Busy with the finisher, a press of another button is refused, with nothing to do about it.
    const Answer busy = Press("Evade");
    if (busy.started.empty()) {
        EXPECT_TRUE(busy.isRefusalShown);
        EXPECT_EQ(busy.reason, "");
    }
}

} // namespace
} // namespace korvath
