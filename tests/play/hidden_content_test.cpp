/*
 * Plays the game against content in which a hero, a skill or both have been marked hidden, and
 * checks what the player keeps and what can still be bought. A test first plays an ordinary game
 * and writes ownership into the live state, then saves and restarts on the same data folder. The
 * hiding is done on the content library between the restart and the boot, so the game starts up
 * with the altered records. The last test needs no earlier save: it hides a skill that an offer
 * contains and tries to buy that offer.
 */
#include "engine/content/content_library.h"
#include "engine/reflection/json.h"
#include "game_flow/startup/boot.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/game_state_storage.h"
#include "play/screens.h"
#include "play/whole_game.h"
#include "skills/factory/unit_factory.h"

namespace korvath {
namespace {

using game_view::Resolve;

const CharacterId hero("Vornik");
const SkillId skill("VornikEvasion");

/// A game update may hide a hero or a skill for a while: it is no longer offered, but whoever
/// bought it keeps it.
class HiddenContentTest : public ScreensTest {
public:
    static GameState& Saved() { return Resolve<IGameStateStorage>().Get(); }

    /// The asset's text, with the record of `id` marked hidden.
    static std::string Hiding(const std::string& asset, const std::string& id) {
        // The item list is looked up without a null check, so the asset must have one at its top
        // level.
        Json document = ContentLibrary::Current().Document(asset);
        bool found = false;
        for (Json& record : document.Find("Items")->Items()) {
            if (record["Id"] == Json(id)) {
                record.Set("IsHidden", true);
                found = true;
            }
        }
        // A misspelt id would otherwise leave the content as it was, and the test could pass with
        // nothing hidden.
        EXPECT_TRUE(found) << id;
        return document.Dump();
    }

    /// Starts the game on the same data folder, with the hero and the skill hidden.
    void LaunchWithThemHidden() {
        // The order matters: the texts go into the library that is current after the restart, and
        // before the boot that reads the save against them.
        Restart({.dataFolder = TemporaryFolder()});
        ContentLibrary& content = ContentLibrary::Current();
        content.AddText("character_1_vornik", Hiding("character_1_vornik", "Vornik"));
        content.AddText("skill_tree_vornik", Hiding("skill_tree_vornik", "VornikEvasion"));
        BootGame();
    }

    // The size assertions guard the element reads below them. A failed one leaves this function
    // but not the test that called it.
    static void ExpectOwned() {
        const GameState& state = Saved();
        EXPECT_EQ(state.CharacterSet.SelectedCharacter, hero);
        ASSERT_EQ(state.CharacterSet.Characters.size(), 1u);
        const CharacterState& owned = *state.CharacterSet.Characters.at(0);
        EXPECT_EQ(owned.Id, hero);
        EXPECT_EQ(owned.Level.Value(), 3);
        ASSERT_EQ(owned.Skills.size(), 1u);
        EXPECT_EQ(owned.Skills.at(0)->Id, skill);
        EXPECT_EQ(owned.Skills.at(0)->Level.Value(), 1);
    }
};

TEST_F(HiddenContentTest, AHiddenHeroAndSkillThatThePlayerOwnsAreKeptAndPlayed) {
    LaunchToBattle();
    CharacterState& owned = *Saved().CharacterSet.Characters.at(0);
    ASSERT_EQ(owned.Id, hero);
    // These are the values that ExpectOwned looks for: level 3 and a single skill at level 1. A
    // hero made anew by the next start would not match them.
    owned.Level.SetValue(3);
    owned.Skills = {std::make_shared<SkillState>(skill, 1)};
    // The changes so far are in memory, so they have to be saved before the restart.
    Resolve<IGameStateStorage>().Save();
    Restart();

    LaunchWithThemHidden();
    ReachBattle();
    ExpectOwned();
    // The fight is the hidden hero's, with the hidden skill.
    const auto skills = Resolve<IUnitProgress>().ObtainedSkills(hero);
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills.at(0).id, skill);
    EXPECT_THAT(TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("refused"))));

    KillAllEnemies();
    // Winning the level shows that the hidden hero's progress is still recorded; the save is then
    // checked again on level 2.
    ASSERT_TRUE(RunUntil([] { return Saved().CampaignProgress.CurrentLevel == 2; }, 10.0f));
    ReachBattle();
    ExpectOwned();

    // And on the next start, which checks the save again.
    Restart();
    LaunchWithThemHidden();
    ReachBattle();
    ExpectOwned();
    EXPECT_EQ(Saved().CampaignProgress.CurrentLevel, 2);
}

TEST_F(HiddenContentTest, ASkillHiddenInTheMiddleOfATreeLeavesTheTreeWhole) {
    // The hero is shown; one of his skills below the first is hidden, and is owned.
    LaunchToBattle();
    // The assignment replaces the whole list, so he owns exactly these two skills whatever he
    // began with.
    Saved().CharacterSet.Characters.at(0)->Skills = {
        std::make_shared<SkillState>(skill, 1),
        std::make_shared<SkillState>(SkillId("WebShot"), 1)};
    Resolve<IGameStateStorage>().Save();
    Restart();
    Restart({.dataFolder = TemporaryFolder()});
    ContentLibrary::Current().AddText("skill_tree_vornik", Hiding("skill_tree_vornik", "WebShot"));
    BootGame();
    ReachBattle();

    // The ids are compared without regard to order.
    std::vector<SkillId> obtained;
    for (const auto& owned : Resolve<IUnitProgress>().ObtainedSkills(hero)) {
        obtained.push_back(owned.id);
    }
    EXPECT_THAT(obtained, testing::UnorderedElementsAre(skill, SkillId("WebShot")));
    // What the hidden skill led to hangs from what led to it, and is there to be learnt.
    std::vector<std::pair<std::string, bool>> below;
    // Here the order counts. WebShot is missing from its own place, and the four skills listed are
    // reported as unlocked children of VornikEvasion.
    for (const SkillSlot& slot : Resolve<ISkillService>().GetChildSkills(hero, skill)) {
        below.emplace_back(slot.Skill.Id().ToString(), slot.IsUnlocked);
    }
    EXPECT_THAT(below, testing::ElementsAre(testing::Pair("AirCombo", true),
                                            testing::Pair("WebStrike", true),
                                            testing::Pair("YankEnemy", true),
                                            testing::Pair("VornikExtraFocusOnFullCombo", true)));
    Tap("Skills");
    Tap("WebStrike");
    EXPECT_TRUE(Shows("Learn"));
    Tap("Back");
    EXPECT_TRUE(RunUntil(game_view::IsFighting));
}

TEST_F(HiddenContentTest, APackThatHoldsAHiddenSkillIsNeitherShownNorSoldInPart) {
    Restart({.dataFolder = TemporaryFolder()});
    ContentLibrary::Current().AddText("skill_tree_vornik",
                                      Hiding("skill_tree_vornik", "YankEnemy"));
    BootGame();
    ReachBattle();
    // At level 4 the same activation makes the pack available when nothing is hidden, as the offer
    // screens' test shows, so the refusal here comes from the hidden skill.
    Resolve<ICampaignProgressProvider>().Get().SetCurrentLevel(4);
    IStarterPackOfferService& starterPack = Resolve<IStarterPackOfferService>();
    starterPack.TryActivate();
    EXPECT_FALSE(starterPack.IsAvailable());

    const GameState& state = Saved();
    const int cash = state.Inventory.Cash.Amount();
    const int tokens = state.Inventory.HeroTokens.Amount();
    // The second attempt shows that the first refusal left nothing half done that would let the
    // purchase through. If nothing is thrown, the error stays empty and the search for the skill's
    // name fails.
    for (const int attempt : {1, 2}) {
        SCOPED_TRACE(attempt);
        std::string error;
        try {
            Resolve<IOfferService>().Buy(OfferId("StarterPack"));
        } catch (const std::exception& thrown) {
            error = thrown.what();
        }
        EXPECT_THAT(error, testing::HasSubstr("YankEnemy"));
        // Cash, tokens, the advertisement flag and the log are the goods and traces a partial sale
        // could leave behind.
        EXPECT_EQ(Saved().Inventory.Cash.Amount(), cash);
        EXPECT_EQ(Saved().Inventory.HeroTokens.Amount(), tokens);
        EXPECT_FALSE(Saved().IsNoAdsPurchased);
        EXPECT_TRUE(Saved().OfferSet.AcceptLog.empty());
    }
}

} // namespace
} // namespace korvath
