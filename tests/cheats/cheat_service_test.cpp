/*
 * Checks that the cheats change skills and resources and save the result. Equal stored and live
 * texts mean that the current state has been saved, so the tests compare these two after a cheat.
 */
#include "cheats/cheat_service.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/core/content.h"
#include "metagame/models/content_model.h"
#include "metagame/models/entity_factories.h"
#include "metagame/services/skill_service.h"
#include "support/game/metagame_test.h"

namespace korvath {
namespace {

const CharacterId ann("Ann");
const SkillId jab("Jab"), hook("Hook");

class CheatServiceTest : public MetagameTest {
protected:
    void SetUp() override { NewGame(); }

    // Builds a new service for each call, so whatever one cheat leaves for the next has to be in
    // the game state.
    static CheatService Cheats() {
        return CheatService(The<IGameStateStorage>(), The<IContentModel>(), The<ISkillFactory>(),
                            The<ISkillConfiguration>());
    }
    // Asks about Ann by name while the cheats act on the selected hero, so the tests rely on a new
    // game selecting her.
    static bool Owns(const SkillId& skill) { return The<ISkillService>().IsObtained(ann, skill); }
};

TEST_F(CheatServiceTest, GivesAndTakesTheSelectedHerosSkillsAndSavesEachChange) {
    Cheats().UnlockSkill(hook);
    EXPECT_TRUE(Owns(hook));
    EXPECT_EQ(StoredText(), LiveText());

    Cheats().UnlockAllSkills();
    EXPECT_TRUE(Owns(jab));
    Cheats().LockSkill(jab);
    EXPECT_FALSE(Owns(jab));
    EXPECT_TRUE(Owns(hook));
    EXPECT_EQ(StoredText(), LiveText());

    Cheats().LockAllSkills();
    EXPECT_TRUE(The<ISkillService>().GetObtainedSkills(ann).empty());
    EXPECT_EQ(StoredText(), LiveText());
}

TEST_F(CheatServiceTest, TakingASkillThatIsNotOwnedChangesAndSavesNothing) {
    const std::string stored = StoredText();
    // An unsaved change makes the live text differ from the stored one, so that any save would
    // show.
    State().Player.Nickname = "Renamed, not yet saved";
    Cheats().LockSkill(jab);
    EXPECT_EQ(StoredText(), stored);

    Cheats().LockAllSkills();
    // The rename above has now reached the store, which proves that this call saved.
    EXPECT_EQ(StoredText(), LiveText()) << "with nothing to take, it still saves";
}

TEST_F(CheatServiceTest, ContentIsGrantedThroughTheUsualRules) {
    const int cash = CashHeld();
    Cheats().ApplyContent(ResourceContent(Cash(500)));
    EXPECT_EQ(CashHeld(), cash + 500);
    EXPECT_EQ(StoredText(), LiveText());
}

} // namespace
} // namespace korvath
