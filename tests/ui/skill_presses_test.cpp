/*
 * Presses skill buttons and keys in many situations and checks that each press either starts a
 * skill or shows a refusal whose words say what would help. The fixture spawns a hero, with or
 * without his skill tree, places and wakes enemies, fills the charge and records what a press did
 * as an Answer. The usual order is spawn, enemy, charge, situation, press, compare, and then the
 * enemy is destroyed so that the next pass starts with its own. Presses answered later than two
 * frames are followed with a subscription held by the test itself.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/content/content_library.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/enemies/enemy_controller.h"
#include "presentation/input/input_manager.h"
#include "presentation/input/input_settings.h"
#include "skills/skill_catalogue.h"
#include "support/game/fight_interface_test.h"
#include "support/game/shipped_content.h"
#include "support/game/window_inspection.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"
#include "utility/localization/language_controller.h"

#include <functional>
#include <set>

namespace korvath {
namespace {

/// Every hero with the whole of his skill tree bought, pressing his finisher and strand buttons
/// with a full charge, beside one enemy or in the air.
class SkillPressesTest : public FightInterfaceTest {
protected:
    void SpawnFullyTrainedHero(const std::string& preset) { SpawnNewHero(preset, true); }

    /// With only the skills that a hero starts with, unless `isFullyTrained`.
    void SpawnNewHero(const std::string& preset, bool isFullyTrained = false) {
        // The old hero is destroyed and a frame passes before the new one is spawned, so the two
        // never stand in the fight together.
        ReplaceHero();
        hero->Transform().Destroy();
        Step();
        SpawnHero(preset);
        // The entry is named after the hero's kind, as in "zeffa_bought_skills".
        const auto& decoder = ContentLibrary::Current().Load<SkillsDecoderConfiguration>(
            fmt::format("{}_bought_skills", ShippedContent::KindName(preset)));
        // An untrained hero gets an empty list, so the loop adds nothing. Both branches give a
        // vector by value, which lives until the loop is over.
        for (const DecodedSkill& skill :
             isFullyTrained ? decoder.DecodedSkills : std::vector<DecodedSkill>()) {
            for (const auto& model : decoder.GetActiveSkills(skill.Id, 1)) {
                hero->CombatManager().SkillTaskManager().AddSkill(model.Get());
            }
        }
        // The screen is shown after the skills are added, and a short run lets the hero and the
        // widgets settle before the first press.
        ShowBattle();
        RunFor(0.3f);
    }

    Handle<IUnit> AddEnemy(float distance) {
        // Placed along z, so `distance` is measured from the origin. An enemy also has to be
        // activated through its controller, which sits on a child object.
        const Handle<IUnit> enemy = SpawnEnemy({0.0f, 0.0f, distance});
        scope.Resolve<IActiveEnemyProvider>().ActivateEnemy(
            enemy->Transform().GetInChildren<EnemyController>());
        return enemy;
    }

    void Charge() {
        // Gives the whole amount a finisher needs, whatever he holds already. The frame after it
        // lets the buttons and the bar take up the change.
        hero->State().ReceiveAttackPower(float(hero->State().AttackPowerForUltimate()));
        Step();
    }

    /// Fills the charge as a player does, by striking `enemy` with the attack button, until the
    /// finisher's button lights up. False when it does not within `seconds` of play.
    bool ChargeByStriking(IUnit& enemy, float seconds = 90.0f) {
        // Enough health to outlast the blows, since an enemy who fell would leave nobody to
        // strike.
        enemy.State().InitHealthLimit(1000000);
        const auto isCharged = [&] {
            return hero->State().AttackPower().Value() >=
                   float(hero->State().AttackPowerForUltimate());
        };
        // Counts 0.25 seconds a round for two frames of pressing and 0.2 of running, so 90 seconds
        // allow at most 360 strikes.
        for (float played = 0.0f; played < seconds && !isCharged(); played += 0.25f) {
            Press("Attack");
            RunFor(0.2f);
        }
        return isCharged();
    }

    /// How full each block of the charge bar under the health is, and whether it is lit: a
    /// block is drawn bright only when it is whole.
    std::vector<std::pair<float, bool>> ChargeBar() {
        std::vector<std::pair<float, bool>> blocks;
        for (int block = 1; block <= 4; ++block) {
            // A block that is not on the screen is left out, so a hero without a charge bar gives
            // an empty list.
            if (const Handle<SceneObject> charge = Widget(fmt::format("Power{}/Charge", block))) {
                const Handle<Image> image = charge->Get<Image>();
                blocks.emplace_back(image->fillAmount, image->color.a >= 1.0f);
            }
        }
        return blocks;
    }

    /// What the press did within two frames: the skills it started, or the refusal its button
    /// shows.
    struct Answer {
        // Keys of the skills, in the order in which they started.
        std::vector<std::string> started;
        bool isRefusalShown = false;
        std::string reason;
    };

    // The button of a family bears the family's name, so the finger goes down and up at the centre
    // of that widget.
    Answer Press(const std::string& family) {
        return PressWith(
            family, [&] { fingers.Down(Fingers::CentreOf(family)); },
            [&] { fingers.Up(Fingers::CentreOf(family)); });
    }

    /// A press of `action` that has no button of its own, as a key sends it, and the answer on
    /// the button `shownOn`.
    Answer PressWithoutButton(const std::string& action, const std::string& shownOn) {
        // Goes to the input manager past the buttons, so `shownOn` tells where to look for the
        // refusal.
        auto& input = scope.Resolve<IInputManager>();
        return PressWith(shownOn, [&] { input.Press(action); }, [&] { input.Release(action); });
    }

    Answer PressWith(const std::string& shownOn, const std::function<void()>& down,
                     const std::function<void()>& up) {
        Answer answer;
        // Listens during this call alone. A skill that waits for another to end and starts later
        // is not in the answer, and tests of such presses subscribe for themselves.
        const Subscription starts = hero->Events().Subscribe<SkillStartSignal>(
            [&](const SkillStartSignal& signal) { answer.started.push_back(signal.Skill->Key()); });
        down();
        // Held for two frames, which is also all the time the game has to answer.
        Step(2);
        up();
        answer.isRefusalShown = static_cast<bool>(Widget(shownOn + "/Refused"));
        // The reason is empty when no words are shown, so a refusal without words differs from one
        // that gives them.
        answer.reason = Widget(shownOn + "/Reason") ? TextOf(shownOn + "/Reason") : "";
        return answer;
    }
};

TEST_F(SkillPressesTest, EveryPressOfTheFinisherOrTheStrandStartsItOrSaysWhyNotAtOnce) {
    const std::vector<std::string> presets = ShippedContent(ContentLibrary::Current()).Heroes();
    for (const std::string& preset : presets) {
        // A fresh hero and enemy for every combination, so no cooldown, wound or running skill is
        // carried from one press into the next.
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
                // Exactly one of the two must hold. Both would be a refusal beside a skill that
                // works, and neither would be a press that went unanswered.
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

TEST_F(SkillPressesTest, EachHerosPressNearAnEnemyOrInTheAirStartsItsSkillOrSaysWhatWouldHelp) {
    struct Case {
        // Names the button, or the action for a press that has no button of its own.
        const char* press;
        bool isCharged;
        /// What the press must show when it starts nothing; empty when it must start.
        const char* reason;
        /// In the air, some heroes have a skill of the family for it and some do not.
        bool mayStartInstead = false;
    };
    const std::vector<Case> onTheGround = {
        {"Ultimate", true, ""},
        {"Ultimate", false, "Strike to charge"},
        {"Attack", false, ""},
        {"Web", false, ""},
        // With no roof marked; one who cannot zip is shown his own way about.
        {"WebZip", true, "Aim at a roof"},
    };
    const std::vector<Case> inTheAir = {
        {"Ultimate", true, "Land first"},      {"Ultimate", false, "Strike to charge"},
        {"Attack", false, "Land first", true}, {"Web", false, "Land first", true},
        {"WebZip", true, "Aim at a roof"},
    };
    // A distance of 0 stands for the case in the air. It is compared with ==, which holds because
    // the same value is copied through the loop.
    const float air = 0.0f;
    std::set<std::string> looked;
    for (const std::string preset : {"vornik_preset", "zeffa_preset", "ruxmar_preset"}) {
        // Decides both the button and the words for the zip cases below.
        const bool canZip = preset != "ruxmar_preset";
        for (const float distance : {1.0f, 3.0f, 5.0f, air}) {
            for (const Case& each : distance == air ? inTheAir : onTheGround) {
                SCOPED_TRACE(fmt::format(
                    "{} pressing {} {}", preset, each.press,
                    distance == air ? "in the air" : fmt::format("{} m from an enemy", distance)));
                SpawnFullyTrainedHero(preset);
                // The enemy still stands 3 m off in the air cases, where the distance is a mark
                // and not a length.
                const Handle<IUnit> enemy = AddEnemy(distance == air ? 3.0f : distance);
                // A hero made again keeps the charge of the one before.
                hero->State().SpendAttackPower(hero->State().AttackPower().Value());
                if (each.isCharged) {
                    Charge();
                }
                if (distance == air) {
                    // Lifted 6 m after the charge is given. Two frames let his state notice that
                    // he has left the ground.
                    hero->Body().ForceMoveTo(hero->Position() + Vec3(0.0f, 6.0f, 0.0f));
                    Step(2);
                }
                const std::string press = each.press;
                const bool isZip = press == "WebZip";
                // A press with a button answers on that button. The zip has none: it answers on
                // Web for a hero who can zip, and on WebSwing for ruxmar, who cannot.
                const std::string shownOn = !isZip ? press : canZip ? "Web" : "WebSwing";
                const Answer answer = isZip ? PressWithoutButton(press, shownOn) : Press(press);

                // Overrides the words in the table for the hero who cannot zip, who is pointed to
                // the button he can use.
                const std::string reason = isZip && !canZip ? "Use this instead" : each.reason;
                // Three outcomes are told apart. With no reason expected the skill must start.
                // Otherwise the press must start nothing and give the reason, unless the case
                // allows a start: Attack in the air passes if some air skill began, and must say
                // "Land first" if none did.
                if (reason.empty()) {
                    EXPECT_FALSE(answer.started.empty());
                    EXPECT_FALSE(answer.isRefusalShown) << answer.reason;
                } else if (answer.started.empty() || !each.mayStartInstead) {
                    EXPECT_TRUE(answer.started.empty());
                    EXPECT_TRUE(answer.isRefusalShown);
                    EXPECT_EQ(answer.reason, reason);
                    // Each new reason once: that it fits beside its button, in every language.
                    const bool isNew = reason == "Strike to charge" || reason == "Use this instead";
                    // insert tells whether the reason is new, so each is inspected with the first
                    // hero to meet it and not again.
                    if (isNew && looked.insert(reason).second) {
                        InspectWindows(*this, scope.Resolve<LanguageController>(),
                                       fmt::format("refused_{}_{}", shownOn, looked.size()));
                    }
                }
                enemy->Transform().Destroy();
                Step();
            }
        }
    }
}

TEST_F(SkillPressesTest, APressInAFlinchAsksForADodgeAndAPressThatWorksAfterItClearsTheAsking) {
    for (const std::string preset : {"vornik_preset", "zeffa_preset", "ruxmar_preset"}) {
        SCOPED_TRACE(preset);
        SpawnFullyTrainedHero(preset);
        const Handle<IUnit> enemy = AddEnemy(2.0f);
        Charge();
        for (const std::string family : {"Attack", "Ultimate"}) {
            // A blow of 1 damage is enough to cause the flinch and leaves the hero's health nearly
            // whole.
            Strike(*enemy, *hero, Attack(R"({"data": {"damage": 1}})"));
            Step();
            // Makes sure he is flinching when the press comes; without this the refusal could have
            // another cause.
            ASSERT_TRUE(hero->Has(attr::TakingDamage));
            const Answer hit = Press(family);
            EXPECT_TRUE(hit.started.empty()) << family;
            EXPECT_TRUE(hit.isRefusalShown) << family;
            EXPECT_EQ(hit.reason, "Dodge first") << family;
            if (family == "Attack" && preset == "ruxmar_preset") {
                InspectWindows(*this, scope.Resolve<LanguageController>(), "refused_in_a_flinch");
            }
            // The next blow has to fall on a hero who has recovered, so that both families meet
            // the same flinch.
            ASSERT_TRUE(RunUntil([&] { return !hero->Has(attr::TakingDamage); }, 1.0f));
        }
        // Well before the refusal would fade.
        const Answer after = Press("Attack");
        EXPECT_FALSE(after.started.empty());
        EXPECT_FALSE(after.isRefusalShown);
        // Called on the spot, so blow, frame and press follow each other closely. The dodge is the
        // one press that must start in the flinch, just as the refusals advise.
        const Answer dodge = [&] {
            Strike(*enemy, *hero, Attack(R"({"data": {"damage": 1}})"));
            Step();
            return Press("Evade");
        }();
        EXPECT_FALSE(dodge.started.empty());
        enemy->Transform().Destroy();
        Step();
    }
}

TEST_F(SkillPressesTest, AZipWithNoPointMarkedAsksForARoofOnTheStrandButtonForKAndForE) {
    // Before a strand skill is bought, K only zips, as E does; a plaza's fight marks no point.
    for (const std::string preset : {"vornik_preset", "zeffa_preset"}) {
        for (const float distance : {1.0f, 3.0f, 5.0f}) {
            SCOPED_TRACE(fmt::format("{} {} m from an enemy", preset, distance));
            // The new hero has no strand skill yet, which leaves the Web button with nothing but
            // the zip to do.
            SpawnNewHero(preset);
            const Handle<IUnit> enemy = AddEnemy(distance);
            Step();
            ASSERT_TRUE(Widget("Web"));
            // The zip has no button here, so the answer to its key must appear on Web.
            ASSERT_FALSE(Widget("WebZip"));

            const Answer k = Press("Web");
            EXPECT_TRUE(k.started.empty());
            EXPECT_TRUE(k.isRefusalShown);
            EXPECT_EQ(k.reason, "Aim at a roof");
            // The first refusal has to fade before the second press, or what is found afterwards
            // could be left over from it.
            RunFor(1.5f);
            ASSERT_FALSE(Widget("Web/Refused"));

            const Answer e = PressWithoutButton("WebZip", "Web");
            EXPECT_TRUE(e.started.empty());
            EXPECT_TRUE(e.isRefusalShown);
            EXPECT_EQ(e.reason, "Aim at a roof");
            enemy->Transform().Destroy();
            Step();
        }
    }
}

TEST_F(SkillPressesTest, SpaceOnAWallLeapsOffItAndShowsNoRefusal) {
    // The swing may not start from a wall; the wall run answers the press with a leap.
    for (const std::string preset : {"vornik_preset", "zeffa_preset"}) {
        SCOPED_TRACE(preset);
        SpawnNewHero(preset);
        // With a depth of 10 centred at -5.6, the near face stands at -0.6, just behind the hero's
        // starting place. The height of 20 centred at 10 reaches down to the floor.
        const Handle<SceneObject> wall = AddBlock({0.0f, 10.0f, -5.6f}, {10.0f, 20.0f, 10.0f});
        // Turned to the wall and moving towards it before the wall run is asked for.
        hero->Body().SetForward(axis::Back);
        hero->Body().SetVelocity(axis::Back * 5.0f);
        hero->Attributes().Apply(attr::BeginWallRunning);
        // The run begins some frames after it is asked for, so up to 120 are given and the
        // assertion below has the last word.
        for (int frame = 0; frame < 120 && !hero->Has(attr::WallRunning); ++frame) {
            Step();
        }
        RunFor(0.3f);
        ASSERT_TRUE(hero->Has(attr::WallRunning));

        const Answer answer = Press("WebSwing");
        EXPECT_FALSE(answer.isRefusalShown);
        EXPECT_FALSE(answer.started.empty());
        // Starting the leap is not enough: he must have left the wall a moment later.
        RunFor(0.3f);
        EXPECT_FALSE(hero->Has(attr::WallRunning));
        // Removed so that the next hero does not start with a wall behind him.
        wall->Destroy();
        Step();
    }
}

TEST_F(SkillPressesTest, ARefusedFinisherAsksTheHeroToLandFirstButNeverToGoNearerToOneWhoIsDown) {
    struct Case {
        const char* name;
        float enemyDistance;
        // Puts the hero or the enemy into the situation after the charge is given and before the
        // press.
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
            // Checks the situation itself. He must stand on the ground in every case but the one
            // that expects "Land first". The view compares the letters, where == on two plain
            // pointers would compare addresses.
            ASSERT_EQ(hero->State().IsOnGround(), std::string_view(each.reason) != "Land first");

            const Answer answer = Press("Ultimate");
            // Asks for an answer of some kind, since heroes differ: one may have a finisher that
            // works here while another is refused.
            EXPECT_TRUE(!answer.started.empty() || answer.isRefusalShown);
            if (answer.started.empty() && *each.reason != '\0') {
                EXPECT_EQ(answer.reason, each.reason);
            }
            // Checked whatever the outcome, as he already stands near enough and going closer
            // would not help.
            EXPECT_NE(answer.reason, "Get closer");
            enemy->Transform().Destroy();
            Step();
        }
    }
}

TEST_F(SkillPressesTest, AHeroStandingOnTheFightsBarrierIsNeverToldToLandFirst) {
    // The barrier holds him up, though it is no ground to walk on.
    SpawnNewHero("vornik_preset");
    // The slab is 0.4 thick and centred at 3.0, so its top is at 3.2. The hero is set down at
    // 3.25, drops a little, and must rest at about 3.2.
    const Handle<SceneObject> barrier = AddBlock({0.0f, 3.0f, 11.0f}, {4.0f, 0.4f, 2.0f});
    // The layer is what makes this block a barrier and not common ground.
    barrier->SetLayer(UnitUtils::AreaLayer());
    hero->Body().ForceMoveTo({0.0f, 3.25f, 11.0f});
    RunFor(1.0f);
    ASSERT_NEAR(hero->Position().y, 3.2f, 0.1f);

    ASSERT_TRUE(hero->State().IsOnGround());
    const Answer answer = Press("Attack");
    EXPECT_FALSE(answer.started.empty());
    EXPECT_NE(answer.reason, "Land first");
    barrier->Destroy();
}

TEST_F(SkillPressesTest, APressRefusedWhileTheHeroStaggersWithNoDodgeAsksHimToRecover) {
    struct Case {
        const char* name;
        // Brings on the stagger; `recover` undoes it afterwards where it would not pass by itself.
        std::function<void(IUnit& enemy)> stagger;
        std::function<void(IUnit& hero)> recover;
        // False when the case takes the dodge away, so that the Evade press is left out.
        bool hasDodge = true;
    };
    // The cases reach the hero through the fixture at the time of the call, because a new one is
    // spawned for each pass.
    const Case cases[] = {
        {"stunned", [this](IUnit&) { hero->Attributes().Apply(attr::Stunned); },
         [](IUnit& hero) { hero.Attributes().Remove(attr::Stunned); }},
        // A flinch with no dodge to cut it short, as one that is cooling down leaves him.
        {"in a flinch without a dodge",
         [this](IUnit& enemy) {
             IActiveSkillsManager& skills = hero->CombatManager().ActiveSkills();
             for (const Handle<IActiveSkill>& skill : skills.AllSkills()) {
                 if (skill->Family() == "Evade") {
                     skills.Remove(*skill);
                 }
             }
             Strike(enemy, *hero, Attack(R"({"data": {"damage": 1}})"));
         },
         [](IUnit&) {}, false},
    };
    for (const Case& each : cases) {
        for (const std::string preset : {"vornik_preset", "zeffa_preset", "ruxmar_preset"}) {
            SCOPED_TRACE(fmt::format("{} {}", preset, each.name));
            SpawnFullyTrainedHero(preset);
            const Handle<IUnit> enemy = AddEnemy(2.0f);
            Charge();
            each.stagger(*enemy);
            Step();
            // Both conditions matter: he must be unable to act, and on the ground, or the answer
            // could be "Land first".
            ASSERT_FALSE(hero->CanUseSkill());
            ASSERT_TRUE(hero->State().IsOnGround());
            for (const std::string family : {"Attack", "Ultimate", "Evade"}) {
                if (family == "Evade" && !each.hasDodge) {
                    // A hero whose dodge was removed would be told about a missing skill and not
                    // about his stagger.
                    continue;
                }
                const Answer answer = Press(family);
                EXPECT_TRUE(answer.started.empty()) << family;
                EXPECT_TRUE(answer.isRefusalShown) << family;
                EXPECT_EQ(answer.reason, "Recover first") << family;
            }
            if (preset == "vornik_preset" && std::string_view(each.name) == "stunned") {
                InspectWindows(*this, scope.Resolve<LanguageController>(), "refused_staggered");
            }
            // Ends the stun, which would otherwise stay on him. The flinch has nothing to undo.
            each.recover(*hero);
            enemy->Transform().Destroy();
            Step();
        }
    }
}

TEST_F(SkillPressesTest, EveryKeyOfEveryHeroStartsASkillOrAnswersOnAButton) {
    const auto& keyboard = ContentLibrary::Current().Load<KeyboardInputConfig>("keyboard_controls");
    // Several keys may send the same action, and the set keeps each action once.
    const std::set<std::string> buttons = [&] {
        std::set<std::string> families;
        for (const KeyboardInputControl& control : keyboard.keyboardControls) {
            families.insert(control.Action);
        }
        return families;
    }();
    // The buttons that show a refusal, and the words of the last of them.
    const auto refusals = [&] {
        std::vector<std::string> shown;
        // Looks over every button and not just the pressed one, since an answer may appear on a
        // button other than that of its action.
        for (const std::string& family : buttons) {
            if (Widget(family + "/Refused")) {
                shown.push_back(family);
            }
        }
        return shown;
    };
    std::set<std::string> looked;
    for (const std::string& preset : ShippedContent(ContentLibrary::Current()).Heroes()) {
        const auto& decoder = ContentLibrary::Current().Load<SkillsDecoderConfiguration>(
            fmt::format("{}_bought_skills", ShippedContent::KindName(preset)));
        // The families found in this hero's skill tree. They decide whether a key without a skill
        // says to learn one or that there is none.
        std::set<std::string> sold;
        for (const DecodedSkill& skill : decoder.DecodedSkills) {
            for (const auto& model : decoder.GetActiveSkills(skill.Id, 1)) {
                sold.insert(model->skillFamily);
            }
        }
        // A new hero mostly meets keys for skills he could still buy, and a trained one shows what
        // stays unanswerable even then.
        for (const bool isFullyTrained : {false, true}) {
            for (const KeyboardInputControl& control : keyboard.keyboardControls) {
                const std::string& family = control.Action;
                const bool isDirection =
                    family == "Up" || family == "Down" || family == "Left" || family == "Right";
                SCOPED_TRACE(fmt::format("{} {} pressing {} for {}", preset,
                                         isFullyTrained ? "fully trained" : "new",
                                         KeyName(control.key), family));
                SpawnNewHero(preset, isFullyTrained);
                const Handle<IUnit> enemy = AddEnemy(2.0f);
                Charge();
                const auto& skills = hero->CombatManager().ActiveSkills().AllSkills();
                // A skill that he owns but that is switched off counts as not having one.
                const bool hasAny = std::ranges::any_of(skills, [&](const auto& skill) {
                    return skill->Family() == family && skill->Enabled();
                });
                // What the key sends, as the keyboard's input manager sends it.
                auto& input = scope.Resolve<IInputManager>();
                const Answer answer =
                    PressWith(family, [&] { input.Press(family); }, [&] { input.Release(family); });
                const std::vector<std::string> shown = refusals();

                // Steering is handled first, because such a key starts no skill and would
                // otherwise fall into the next branch. The words after << are built only when the
                // check fails, so front() is then called on a list that is not empty.
                if (isDirection) {
                    // The keys that steer him say nothing on any button.
                    EXPECT_TRUE(shown.empty()) << "a steering key rang " << shown.front();
                } else if (!hasAny && family != "WebZip") {
                    EXPECT_TRUE(answer.started.empty());
                    // A key with no skill behind it has no button to answer on, so the attack
                    // button speaks for it, and no other may. The zip is left to the last branch,
                    // since its refusal has a place of its own.
                    ASSERT_EQ(shown, std::vector<std::string>{"Attack"});
                    const std::string reason =
                        sold.contains(family) ? "Learn it in Skills" : "No skill on that key";
                    EXPECT_EQ(TextOf("Attack/Reason"), reason);
                    // Each once: that it fits beside the button, in every language.
                    if (looked.insert(reason).second) {
                        InspectWindows(*this, scope.Resolve<LanguageController>(),
                                       fmt::format("refused_key_{}", looked.size()));
                    }
                } else {
                    // Any button may carry the refusal here, so the whole list is asked and not
                    // just the answer for this family.
                    EXPECT_TRUE(!answer.started.empty() || !shown.empty())
                        << "it started nothing and no button says so";
                }
                enemy->Transform().Destroy();
                Step();
            }
        }
    }
}

TEST_F(SkillPressesTest, APressRefusedWhileTheHeroIsKnockedDownAsksHimToGetUpUntilHeIsUp) {
    for (const std::string preset : {"vornik_preset", "zeffa_preset", "ruxmar_preset"}) {
        SCOPED_TRACE(preset);
        SpawnFullyTrainedHero(preset);
        const Handle<IUnit> enemy = AddEnemy(2.0f);
        Charge();
        // The blow carries the KnockDown attribute, which takes the hero through lying and then
        // standing up.
        Strike(*enemy, *hero, Attack(R"({"data": {"damage": 1, "Attributes": ["KnockDown"]}})"));
        // Waited for in the order in which they come, so that the same words are demanded in both
        // stages.
        for (const UnitAttribute down : {attr::Laying, attr::StandingUp}) {
            ASSERT_TRUE(RunUntil([&] { return hero->Has(down); }, 3.0f)) << down.Name();
            // None of the presses may cut the fall short, or the wait for the next stage would
            // time out.
            for (const std::string family : {"Attack", "Web", "Ultimate"}) {
                const Answer answer = Press(family);
                EXPECT_TRUE(answer.started.empty()) << family << " " << down.Name();
                EXPECT_TRUE(answer.isRefusalShown) << family << " " << down.Name();
                EXPECT_EQ(answer.reason, "Get up first") << family << " " << down.Name();
            }
            if (down == attr::Laying && preset == "zeffa_preset") {
                InspectWindows(*this, scope.Resolve<LanguageController>(), "refused_when_down");
            }
        }
        ASSERT_TRUE(RunUntil([&] { return hero->CanUseSkill(); }, 3.0f));
        // Long enough for the last refusal to fade, so that one found after the press would be
        // new.
        RunFor(1.5f);
        const Answer up = Press("Attack");
        EXPECT_FALSE(up.started.empty());
        EXPECT_FALSE(up.isRefusalShown);
        enemy->Transform().Destroy();
        Step();
    }
}

TEST_F(SkillPressesTest, ARefusalFadesAndAPressThatWorksShowsNone) {
    SpawnFullyTrainedHero("zeffa_preset");
    // Charged with no enemy in the fight at all, so distance is the one thing that holds the
    // finisher back.
    Charge();
    const Answer far = Press("Ultimate");
    ASSERT_TRUE(far.isRefusalShown);
    EXPECT_EQ(far.reason, "Get closer");
    InspectWindows(*this, scope.Resolve<LanguageController>(), "refused_finisher");
    RunFor(1.5f);
    EXPECT_FALSE(Widget("Ultimate/Refused"));

    // No second charge is given: the refused press must have spent nothing, or the finisher could
    // not start now.
    AddEnemy(2.0f);
    const Answer near = Press("Ultimate");
    EXPECT_FALSE(near.started.empty());
    EXPECT_FALSE(near.isRefusalShown);

    // Busy with the finisher, a press of another button is kept for when it ends, not refused.
    const Answer busy = Press("Evade");
    EXPECT_FALSE(busy.isRefusalShown) << busy.reason;
}

TEST_F(SkillPressesTest,
       AChargeFilledByStrikingLightsTheWholeBarAndThenOnlyWhatHoldsHimBackIsSaid) {
    struct Case {
        const char* name;
        // Runs after the charge is full and the combo is over, so the situation it makes is the
        // one thing left to hold the finisher back.
        std::function<void(IUnit& enemy)> setUp;
        /// Empty when the finisher must start.
        const char* reason;
    };
    const Case cases[] = {
        // Once the blows have stopped tossing him about, and he is on his feet before the hero.
        {"standing beside the enemy",
         [this](IUnit& enemy) {
             // An enemy who is still down could not be taken by the finisher, so his recovery is
             // awaited before he is moved.
             ASSERT_TRUE(RunUntil(
                 [&] {
                     return enemy.State().IsOnGround() &&
                            !enemy.Attributes().HasAny({attr::Laying, attr::StandingUp});
                 },
                 5.0f));
             // Set 1.5 m in front of the hero, wherever the combo has carried the two of them.
             enemy.Body().ForceMoveTo(hero->Position() + hero->Body().Forward() * 1.5f);
         },
         ""},
        {"in the air",
         [this](IUnit&) { hero->Body().ForceMoveTo(hero->Position() + Vec3(0.0f, 6.0f, 0.0f)); },
         "Land first"},
        // The leap is a skill of its own, running while he is up.
        {"in a leap",
         [this](IUnit&) {
             Press("WebSwing");
             ASSERT_TRUE(RunUntil([&] { return !hero->State().IsOnGround(); }, 0.5f));
             RunFor(0.15f);
             // Shows that the leap is still running when the press comes. Once it had ended, this
             // would be the plain case in the air again.
             ASSERT_TRUE(hero->CombatManager().ActiveSkills().ActiveSkill());
         },
         "Land first"},
        {"in a flinch",
         [this](IUnit& enemy) { Strike(enemy, *hero, Attack(R"({"data": {"damage": 1}})")); },
         "Dodge first"},
        {"with the enemy gone 50 m off",
         [this](IUnit& enemy) {
             enemy.Body().ForceMoveTo(hero->Position() + hero->Body().Forward() * 50.0f);
         },
         "Get closer"},
    };
    for (const std::string preset : {"vornik_preset", "zeffa_preset", "ruxmar_preset"}) {
        for (const Case& each : cases) {
            SCOPED_TRACE(fmt::format("{} {}", preset, each.name));
            SpawnFullyTrainedHero(preset);
            // A respawned hero keeps the old charge, so it is emptied here and the full bar below
            // is the work of the blows alone.
            hero->State().SpendAttackPower(hero->State().AttackPower().Value());
            const Handle<IUnit> enemy = AddEnemy(1.5f);
            ASSERT_TRUE(ChargeByStriking(*enemy));
            // He stops striking, and the combo runs out.
            ASSERT_TRUE(RunUntil(
                [&] { return !hero->CombatManager().ActiveSkills().ActiveSkill(); }, 3.0f));
            // All four blocks must be exactly full and lit, not merely close to it.
            EXPECT_EQ(ChargeBar(), (std::vector<std::pair<float, bool>>(4, {1.0f, true})));

            each.setUp(*enemy);
            // Two frames for the hero's state to catch up with where he or the enemy has been put.
            Step(2);
            const Answer answer = Press("Ultimate");
            if (*each.reason == '\0') {
                EXPECT_FALSE(answer.started.empty());
                EXPECT_FALSE(answer.isRefusalShown) << answer.reason;
            } else {
                EXPECT_TRUE(answer.started.empty());
                EXPECT_TRUE(answer.isRefusalShown);
                EXPECT_EQ(answer.reason, each.reason);
            }
            if (preset == "vornik_preset" && std::string_view(each.name) == "in a leap") {
                InspectWindows(*this, scope.Resolve<LanguageController>(), "refused_in_a_leap");
            }
            enemy->Transform().Destroy();
            Step();
        }
    }
}

TEST_F(SkillPressesTest, AChargeAFractionShortLeavesTheLastBlockUnlitAndAsksForBlows) {
    SpawnFullyTrainedHero("vornik_preset");
    const Handle<IUnit> enemy = AddEnemy(1.5f);
    Charge();
    // As a combo that ended a blow short of the top leaves it: the block all but full.
    hero->State().SpendAttackPower(0.8f);
    Step();
    const auto bar = ChargeBar();
    ASSERT_EQ(bar.size(), 4u);
    // The third block is whole and lit while the fourth is not, so the shortfall shows in the last
    // block alone.
    EXPECT_TRUE(bar[2].second);
    EXPECT_GT(bar[3].first, 0.9f);
    EXPECT_FALSE(bar[3].second) << "an all but full block looks like a full one";

    const Answer answer = Press("Ultimate");
    EXPECT_TRUE(answer.started.empty());
    EXPECT_EQ(answer.reason, "Strike to charge");
    InspectWindows(*this, scope.Resolve<LanguageController>(), "charge_a_fraction_short");
    enemy->Transform().Destroy();
}

TEST_F(SkillPressesTest, AHeroWithNoFinisherIsShownNoChargeAndHisKeyForItSaysToLearnOne) {
    SpawnNewHero("zeffa_preset");
    const Handle<IUnit> enemy = AddEnemy(1.5f);
    Charge();
    // No button for the finisher, so the charge given above has no place to show and the bar has
    // no blocks.
    ASSERT_FALSE(Widget("Ultimate"));
    EXPECT_TRUE(ChargeBar().empty());
    auto& input = scope.Resolve<IInputManager>();
    // Sends the key for the finisher but looks on the attack button, where actions without a
    // button are answered.
    const Answer r =
        PressWith("Attack", [&] { input.Press("Ultimate"); }, [&] { input.Release("Ultimate"); });
    EXPECT_TRUE(r.started.empty());
    EXPECT_TRUE(r.isRefusalShown);
    EXPECT_EQ(r.reason, "Learn it in Skills");
    InspectWindows(*this, scope.Resolve<LanguageController>(), "no_finisher_no_charge");

    // Learnt in the fight, the finisher brings its charge with it.
    const auto& decoder =
        ContentLibrary::Current().Load<SkillsDecoderConfiguration>("zeffa_bought_skills");
    for (const DecodedSkill& skill : decoder.DecodedSkills) {
        for (const auto& model : decoder.GetActiveSkills(skill.Id, 1)) {
            // Adds the finisher alone out of the whole tree, so the bar that appears can come from
            // nothing else.
            if (model->skillFamily == "Ultimate") {
                hero->CombatManager().SkillTaskManager().AddSkill(model.Get());
            }
        }
    }
    // Gives the screen two frames to build the bar for a skill learnt while it was already
    // showing.
    Step(2);
    EXPECT_EQ(ChargeBar().size(), 4u);
    enemy->Transform().Destroy();
}

TEST_F(SkillPressesTest, AFullChargeWithNobodyNearStartsNoFinisherAndAsksTheHeroToGoCloser) {
    for (const std::string& preset : ShippedContent(ContentLibrary::Current()).Heroes()) {
        SCOPED_TRACE(preset);
        SpawnFullyTrainedHero(preset);
        // The enemy exists but stands 50 m off, so the refusal is about distance and not about an
        // empty fight.
        const Handle<IUnit> enemy = AddEnemy(50.0f);
        Charge();
        const Answer answer = Press("Ultimate");
        EXPECT_TRUE(answer.started.empty());
        EXPECT_TRUE(answer.isRefusalShown);
        EXPECT_EQ(answer.reason, "Get closer");
        // Compared exactly: a refused finisher may not take even a part of the charge.
        EXPECT_EQ(hero->State().AttackPower().Value(),
                  float(hero->State().AttackPowerForUltimate()))
            << "the charge is kept";
        enemy->Transform().Destroy();
        Step();
    }
}

TEST_F(SkillPressesTest, EveryKeyPressedDuringADodgeStartsItsSkillAsTheDodgeEndsOrSaysWhy) {
    const auto& keyboard = ContentLibrary::Current().Load<KeyboardInputConfig>("keyboard_controls");
    // Gathered from the shipped keyboard layout, so an action added there is tested here without a
    // change.
    std::set<std::string> actions;
    for (const KeyboardInputControl& control : keyboard.keyboardControls) {
        actions.insert(control.Action);
    }
    // The steering keys say nothing; another dodge shows its cooldown on its own button.
    for (const std::string other : {"Up", "Down", "Left", "Right", "Evade"}) {
        actions.erase(other);
    }
    for (const std::string& preset : ShippedContent(ContentLibrary::Current()).Heroes()) {
        // Just after the dodge began, and in its last moment, when it looks over.
        for (const float into : {0.05f, 0.3f}) {
            for (const std::string& action : actions) {
                SCOPED_TRACE(fmt::format("{} pressing {} {} s into a dodge", preset, action, into));
                SpawnFullyTrainedHero(preset);
                const Handle<IUnit> enemy = AddEnemy(3.0f);
                Charge();
                ASSERT_FALSE(Press("Evade").started.empty());
                // Held to check, after the wait, that the very same dodge is still running and not
                // a skill that came after it.
                const Handle<IActiveSkill> dodge =
                    hero->CombatManager().ActiveSkills().ActiveSkill();
                RunFor(into);
                ASSERT_EQ(hero->CombatManager().ActiveSkills().ActiveSkill(), dodge);

                std::vector<std::string> started;
                // Subscribed after the dodge began, so the dodge itself is not in the list. It
                // stays alive through the wait below, because the pressed skill may start only
                // when the dodge ends.
                const Subscription starts =
                    hero->Events().Subscribe<SkillStartSignal>([&](const SkillStartSignal& signal) {
                        started.push_back(signal.Skill->Key());
                    });
                auto& input = scope.Resolve<IInputManager>();
                input.Press(action);
                Step(2);
                input.Release(action);
                std::string refusedOn;
                // Polled for up to 1.5 seconds until either a skill starts or some button shows a
                // refusal. All the buttons are searched, since the zip answers on another's.
                ASSERT_TRUE(RunUntil(
                    [&] {
                        for (const std::string& button : actions) {
                            if (Widget(button + "/Refused")) {
                                refusedOn = button;
                            }
                        }
                        return !started.empty() || !refusedOn.empty();
                    },
                    1.5f))
                    << "it started nothing and no button says so";
                // A refusal without words would not say why, so the words are demanded too.
                if (started.empty()) {
                    EXPECT_TRUE(Widget(refusedOn + "/Reason")) << "no words on " << refusedOn;
                }
                // Lets the skill that started play on before its enemy is taken away.
                RunFor(1.0f);
                enemy->Transform().Destroy();
                Step();
            }
        }
    }
}

TEST_F(SkillPressesTest, ALeapTappedDuringADodgeIsATapAndNotAHeldFlight) {
    // How long after a tap each hero is down and still again, tapped at rest or during a dodge.
    const auto settleAfterTap = [&](const std::string& preset, bool isDodging) {
        SpawnFullyTrainedHero(preset);
        if (isDodging) {
            EXPECT_FALSE(Press("Evade").started.empty());
            RunFor(0.1f);
        }
        Press("WebSwing");
        float seconds = 0.0f;
        // Both conditions are needed: during the dodge he is on the ground with a skill running,
        // and after the leap he may be falling with none.
        for (; seconds < 8.0f &&
               (hero->CombatManager().ActiveSkills().ActiveSkill() || !hero->State().IsOnGround());
             seconds += 0.1f) {
            RunFor(0.1f);
        }
        return seconds;
    };
    for (const std::string& preset : ShippedContent(ContentLibrary::Current()).Heroes()) {
        SCOPED_TRACE(preset);
        const float atRest = settleAfterTap(preset, false);
        // The dodge lasts under a second, and the leap waits for it.
        EXPECT_LT(settleAfterTap(preset, true), atRest + 1.0f);
    }
}

TEST_F(SkillPressesTest, APressOffTheGroundWithNoSkillForItThereAsksTheHeroToLandFirst) {
    struct Case {
        const char* name;
        std::function<void(IUnit& enemy)> setUp;
        // True for the wall run, which is tried with vornik and zeffa alone.
        bool isForClimbersOnly = false;
    };
    // Kept outside the cases, since one of them builds it and the end of each pass removes it.
    Handle<SceneObject> wall;
    // Captured by reference, so that the wall made inside a case is the one removed below.
    const Case cases[] = {
        {"on a wall run",
         [&](IUnit&) {
             wall = AddBlock({0.0f, 10.0f, -5.6f}, {10.0f, 20.0f, 10.0f});
             hero->Body().SetForward(axis::Back);
             hero->Body().SetVelocity(axis::Back * 5.0f);
             hero->Attributes().Apply(attr::BeginWallRunning);
             ASSERT_TRUE(RunUntil([&] { return hero->Has(attr::WallRunning); }, 2.0f));
             RunFor(0.3f);
         },
         true},
        // No dodge cuts a flinch short up there.
        {"tossed by a blow in the air",
         [&](IUnit& enemy) {
             // High enough that he is still in the air when the blow lands and the press follows.
             hero->Body().ForceMoveTo(hero->Position() + Vec3(0.0f, 8.0f, 0.0f));
             Step(2);
             Strike(enemy, *hero, Attack(R"({"data": {"damage": 1}})"));
             Step();
             ASSERT_TRUE(hero->Has(attr::TakingDamage));
         }},
    };
    for (const Case& each : cases) {
        for (const std::string& preset : ShippedContent(ContentLibrary::Current()).Heroes()) {
            const bool isClimber = preset == "vornik_preset" || preset == "zeffa_preset";
            if (each.isForClimbersOnly && !isClimber) {
                continue;
            }
            for (const std::string family : {"Ultimate", "Web", "Attack"}) {
                SCOPED_TRACE(fmt::format("{} pressing {} {}", preset, family, each.name));
                SpawnFullyTrainedHero(preset);
                const Handle<IUnit> enemy = AddEnemy(3.0f);
                Charge();
                each.setUp(*enemy);
                // An ASSERT inside a case leaves that case's function alone, so its failure is
                // looked for here before the press is judged.
                ASSERT_FALSE(HasFatalFailure());

                const Answer answer = Press(family);
                EXPECT_TRUE(answer.started.empty());
                EXPECT_TRUE(answer.isRefusalShown);
                // A strike may be his up there, once the blow has passed.
                if (family == "Attack") {
                    EXPECT_NE(answer.reason, "");
                } else {
                    EXPECT_EQ(answer.reason, "Land first");
                }
                // Taken away before the wait for him to land, as it could keep him from coming
                // down.
                if (wall) {
                    wall->Destroy();
                }
                (void)RunUntil([&] { return hero->State().IsOnGround(); }, 5.0f);
                enemy->Transform().Destroy();
                Step();
            }
        }
    }
}

TEST_F(SkillPressesTest, AStrikePressedInThePauseAfterACombosLastBlowStartsTheNextCombo) {
    for (const std::string& preset : ShippedContent(ContentLibrary::Current()).Heroes()) {
        SCOPED_TRACE(preset);
        SpawnNewHero(preset);
        // One to fell, which ends a combo as surely as its last blow, and one to strike next.
        const Handle<IUnit> felled = AddEnemy(1.5f);
        const Handle<IUnit> enemy = AddEnemy(2.5f);
        enemy->State().InitHealthLimit(1000000);
        // Struck as a player does, five times a second, until a combo has played out.
        const auto isPausing = [&] {
            return !hero->CombatManager().ActiveSkills().ActiveSkill() &&
                   std::ranges::any_of(hero->CombatManager().ActiveSkills().AllSkills(),
                                       [](const Handle<IActiveSkill>& skill) {
                                           return skill->Family() == "Attack" &&
                                                  skill->Cooldown() > 0.0f;
                                       });
        };
        bool isPaused = false;
        // At most 100 presses. Each waits up to 0.17 seconds for the pause, which with the two
        // frames of the press makes about 0.2, and stops early once the pause is there.
        for (float played = 0.0f; played < 20.0f && !isPaused; played += 0.2f) {
            Press("Attack");
            isPaused = RunUntil(isPausing, 0.17f);
        }
        ASSERT_TRUE(isPaused) << "no combo ended";

        // Pressed inside the pause, so the strike may start at once or be kept until the cooldown
        // is over.
        const Answer answer = Press("Attack");
        EXPECT_FALSE(answer.isRefusalShown) << "refused in the pause: '" << answer.reason << "'";
        // Begins with what the press has started already. The new subscription adds what starts
        // later, and no frame passes between the two, so no start is missed.
        std::vector<std::string> started = answer.started;
        const Subscription starts = hero->Events().Subscribe<SkillStartSignal>(
            [&](const SkillStartSignal& signal) { started.push_back(signal.Skill->Key()); });
        EXPECT_TRUE(RunUntil([&] { return !started.empty(); }, 1.0f)) << "the press was lost";
        EXPECT_FALSE(Widget("Attack/Refused"));
        // He may have been felled and removed by the combo, so the handle is asked first.
        if (felled) {
            felled->Transform().Destroy();
        }
        enemy->Transform().Destroy();
        Step();
    }
}

TEST_F(SkillPressesTest, AKeyPressedWithOrDuringTheFinisherStartsItsSkillAsTheFinisherEnds) {
    auto& input = scope.Resolve<IInputManager>();
    for (const std::string& preset : ShippedContent(ContentLibrary::Current()).Heroes()) {
        for (const std::string family : {"Web", "Attack", "Evade"}) {
            // Pressed in the same frame as the finisher, and a moment into it.
            for (const float into : {0.0f, 0.3f}) {
                SCOPED_TRACE(
                    fmt::format("{} pressing {} {} s into a finisher", preset, family, into));
                SpawnFullyTrainedHero(preset);
                const Handle<IUnit> enemy = AddEnemy(1.5f);
                enemy->State().InitHealthLimit(1000000);
                Charge();
                std::vector<std::string> started;
                const Subscription starts =
                    hero->Events().Subscribe<SkillStartSignal>([&](const SkillStartSignal& signal) {
                        // Families are recorded here and not keys, because they are compared with
                        // the action that was pressed.
                        started.push_back(signal.Skill->Family());
                    });
                std::vector<std::string> silentRefusals;
                // Collects every failed start that gives no reason, a failure the buttons could
                // not put into words.
                const Subscription answers = hero->Events().Subscribe<SkillLaunchResponseSignal>(
                    [&](const SkillLaunchResponseSignal& signal) {
                        if (signal.Response == SkillResponseType::StartFailure &&
                            signal.Reason.empty()) {
                            silentRefusals.push_back(signal.Action);
                        }
                    });
                input.Press("Ultimate");
                if (into > 0.0f) {
                    Step(2);
                    input.Release("Ultimate");
                    RunFor(into);
                }
                input.Press(family);
                Step(2);
                // In the case of 0 this is the finisher's first release, so both actions were held
                // through the same two frames. In the other it was let go before, and letting go
                // again must change nothing.
                input.Release("Ultimate");
                input.Release(family);
                ASSERT_FALSE(started.empty());
                // The finisher has to win even when both were pressed together, and the other
                // waits its turn.
                ASSERT_EQ(started.front(), "Ultimate");

                // Four seconds cover the rest of the finisher and the start of the waiting skill.
                // A refusal counts as an answer only if it comes with words.
                const bool isAnswered = RunUntil(
                    [&] {
                        return std::ranges::count(started, family) > 0 ||
                               (Widget(family + "/Refused") && Widget(family + "/Reason"));
                    },
                    4.0f);
                EXPECT_TRUE(isAnswered) << "it started nothing and says nothing";
                EXPECT_THAT(silentRefusals, testing::IsEmpty());
                RunFor(1.0f);
                enemy->Transform().Destroy();
                Step();
            }
        }
    }
}

TEST_F(SkillPressesTest, EveryHerosFinisherPressedDuringHisComboCutsItShort) {
    for (const std::string& preset : ShippedContent(ContentLibrary::Current()).Heroes()) {
        SCOPED_TRACE(preset);
        SpawnFullyTrainedHero(preset);
        const Handle<IUnit> enemy = AddEnemy(1.5f);
        enemy->State().InitHealthLimit(1000000);
        Charge();
        ASSERT_FALSE(Press("Attack").started.empty());
        RunFor(0.1f);
        // The combo must still be running at the press, or there would be nothing to cut short.
        ASSERT_TRUE(hero->CombatManager().ActiveSkills().ActiveSkill());

        const Answer answer = Press("Ultimate");
        // The answer covers two frames, so the finisher must have started inside the strike and
        // not after waiting for it to end.
        EXPECT_FALSE(answer.started.empty());
        EXPECT_FALSE(answer.isRefusalShown) << answer.reason;
        // Time for the finisher to play out before its enemy is destroyed and the next hero takes
        // the place of this one.
        RunFor(3.0f);
        enemy->Transform().Destroy();
        Step();
    }
}

} // namespace
} // namespace korvath
