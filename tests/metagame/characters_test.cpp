/*
 * Checks how characters and their skills are bought, levelled, hired with parts, lent and
 * promoted. Each test starts from a new game with Ann held and 40 cash, changes it through the
 * services or Give, and reads the result from the services, from State() or from the list of
 * signals heard. Loans are ended through EndLoans, after which only what was paid for or given for
 * good may remain.
 */
#include "engine/injection/signal_bus.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/contracts/metagame_signals.h"
#include "metagame/services/character_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/promo_characters_service.h"
#include "metagame/services/skill_service.h"
#include "services/characters/character_upgrade_service.h"
#include "support/game/metagame_test.h"

namespace korvath {
namespace {

using testing::ElementsAre;

const CharacterId ann("Ann"), bob("Bob"), cid("Cid");
const SkillId jab("Jab"), hook("Hook"), kick("Kick"), slam("Slam"), roar("Roar");

class CharactersTest : public MetagameTest {
protected:
    void SetUp() override {
        // The new game comes before the subscriptions, so nothing it announces gets into the list.
        NewGame();
        SignalBus& bus = Container::Root().Signals();
        _listening += bus.Subscribe<SkillObtainedSignal>([this](const SkillObtainedSignal& signal) {
            signals.push_back(fmt::format("{} {}", signal.SkillId.ToString(), signal.SkillLevel));
        });
        _listening +=
            bus.Subscribe<CharacterUpgradedSignal>([this](const CharacterUpgradedSignal& signal) {
                signals.push_back(
                    fmt::format("{} {}", signal.CharacterId.ToString(), signal.CharacterLevel));
            });
    }

    static ISkillService& Skills() { return The<ISkillService>(); }
    static ICharacterService& Characters() { return The<ICharacterService>(); }
    static int LevelOf(const CharacterId& id) {
        return The<ICharacterProvider>().Get(id).Level().Value();
    }
    // Ends both kinds of loan, since lent skills and lent characters are kept by different
    // services.
    static void EndLoans() {
        Skills().RemoveAllTemporary();
        Characters().RemoveAllTemporary();
    }

    std::vector<std::string> signals;

private:
    // Declared after the list its callbacks write to, so it is destroyed first and no callback can
    // reach a dead vector.
    Subscriptions _listening;
};

TEST_F(CharactersTest, ASkillNeedsItsPriceAndEverythingAboveIt) {
    EXPECT_EQ(ErrorOf([] { Skills().Obtain(ann, jab); }), "Can't pay provided price now");
    Give(Cash(160));
    // Taken before the purchase and read after it: a Skill follows the state of the game and is no
    // snapshot.
    const Skill watched = Skills().GetRootSkills(ann).at(0).Skill;
    Skills().Obtain(ann, jab);
    Skills().Obtain(ann, hook);
    EXPECT_TRUE(watched.IsObtained());
    // Owning Hook does not yet unlock its child, which has something else above it as well.
    EXPECT_FALSE(Skills().GetChildSkills(ann, hook).at(0).IsUnlocked);
    // Three different reasons lead to the same refusal: Jab is already owned, Slam still lacks
    // Kick, and Roar belongs to Bob.
    for (const SkillId& refused : {jab, slam, roar}) {
        EXPECT_EQ(ErrorOf([&] { Skills().Obtain(ann, refused); }), "Can't obtain skill now");
    }
    Skills().Obtain(ann, kick);
    Skills().Obtain(ann, slam);
    // The 160 given and the 40 of a new game pay for exactly these four skills, so the refused
    // attempts took nothing.
    EXPECT_EQ(CashHeld(), 0);
    EXPECT_THAT(signals, ElementsAre("Jab 1", "Hook 1", "Kick 1", "Slam 1"));
}

TEST_F(CharactersTest, LevelsAreBoughtUpToTheHighest) {
    Give(Cash(1000));
    Characters().LevelUp(ann);
    Characters().LevelUp(ann);
    EXPECT_EQ(ErrorOf([] { Characters().LevelUp(ann); }), "The character can't level up now");
    Characters().Obtain(cid);
    // The two levels cost 200 and 300 and Cid costs 100. The refused third level costs nothing and
    // sends no signal either.
    EXPECT_EQ(CashHeld(), 1040 - 200 - 300 - 100);
    EXPECT_EQ(Characters().GetSelected()->GetStats(9).at(0).Value, 300.0f);
    EXPECT_THAT(signals, ElementsAre("Ann 2", "Ann 3", "Cid 1"));
}

TEST_F(CharactersTest, PartsFromLevelsAndBoostsHireTheNextCharacter) {
    std::vector<UpgradeState> answers;
    auto& upgrades = The<ICharacterUpgradeService>();
    const Subscription listening =
        upgrades.OnNextCharacterUnlocked().Subscribe([&](const CharacterUpgradeResponse& response) {
            EXPECT_EQ(response.CharacterId, bob);
            answers.push_back(response.State);
        });
    WinLevel(); // Too early to pay parts.
    // This win brings 5 parts and the boost 2 more, which is short of the 10 that Bob costs. The
    // third win makes 12, and 2 are left after he is hired.
    WinLevel();
    EXPECT_EQ(Characters().ApplyUnlockBoost().Amount(), 2); // 2.5 goes to the even number.
    upgrades.UnlockNextCharacter();
    // A failed unlock does not throw: it sends a Failed answer and logs the error, which is taken
    // from the log here.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Can't pay")));
    WinLevel();
    upgrades.UnlockNextCharacter();
    EXPECT_THAT(answers, ElementsAre(UpgradeState::Failed, UpgradeState::Success));
    EXPECT_EQ(State().Inventory.CharacterParts.at(0).Amount(), 2);
    EXPECT_EQ(The<ICharacterUnlockProvider>().Get().NextCharacter(), cid);
}

TEST_F(CharactersTest, AHiddenHeroNextInLineIsNotOfferedForHisParts) {
    Give(CharacterParts(bob, 10));
    // Shows that 10 parts are enough, so the refusals below can only come from hiding him.
    ASSERT_TRUE(Characters().CanUnlockNext());
    std::ranges::find(Config().CharacterSet.Items, bob, &CharacterConfig::Id)->IsHidden = true;
    EXPECT_FALSE(Characters().CanUnlockNext());
    EXPECT_NE(ErrorOf([] { Characters().UnlockNext(); }), "");
    EXPECT_EQ(State().Inventory.CharacterParts.at(0).Amount(), 10);
    EXPECT_EQ(State().CharacterSet.Characters.size(), 1u);
}

TEST_F(CharactersTest, ASkillGivenBeforeItsOwnerCanStillBeBought) {
    Give(SkillContent(roar, 1));
    Give(TemporarySkillContent(roar, 1));
    Give(CharacterContent(bob, 1));
    Give(Cash(10));
    // Nobody held Roar's owner when the skill was given, so both gifts came to nothing, sent no
    // signal and were not kept for Bob's arrival. The extra 10 makes 50 cash, enough for the
    // price.
    EXPECT_FALSE(Skills().IsObtained(bob, roar));
    EXPECT_TRUE(Skills().CanObtain(bob, roar));
    EXPECT_THAT(signals, ElementsAre("Bob 1"));
}

TEST_F(CharactersTest, ALoanLeavesNothingBehind) {
    // Taken before the loan: the same object has to show Bob as obtained during it and as missing
    // after it.
    const CharacterInfo listed = The<ICharactersProvider>().GetInfo(bob);
    // The tree is read once before anything is lent, so the checks at the end would also catch an
    // answer remembered from here.
    Skills().GetRootSkills(ann);
    Skills().ObtainTemporary(jab);
    Give(TemporaryCharacterContent(ann, 3));
    The<IPromoCharactersService>().TryOffer();
    EXPECT_TRUE(The<ICharactersProvider>().TrySelectCharacter(bob));
    EXPECT_TRUE(listed->IsObtained() && Skills().IsObtained(bob, roar) &&
                Skills().HasObtainedParentSkills(ann, hook));

    EndLoans();
    // Bob was selected while on loan, so the selection has to fall back to a character who is
    // really held.
    EXPECT_EQ(Characters().GetSelected()->Id(), ann);
    EXPECT_EQ(LevelOf(ann), 1);
    EXPECT_FALSE(listed->IsObtained());
    EXPECT_FALSE(Skills().IsObtained(bob, roar));
    EXPECT_FALSE(Skills().GetRootSkills(ann).at(0).Skill.IsObtained());
    EXPECT_FALSE(Skills().HasObtainedParentSkills(ann, hook));
}

TEST_F(CharactersTest, WhatIsPaidForDuringALoanIsKept) {
    The<IPromoCharactersService>().TryOffer();
    // Together with the 40 of a new game this makes 200 cash, which along with the token pays for
    // the offer.
    Give(Cash(160));
    Give(HeroToken(1));
    The<IOfferService>().Buy(OfferId("BobOffer"));
    EndLoans();
    // The restart reads the saved game. With the loan already ended, Bob's level and skill can
    // only come from the purchase.
    Launch();
    EXPECT_EQ(LevelOf(bob), 2);
    EXPECT_TRUE(Skills().IsObtained(bob, roar));
}

TEST_F(CharactersTest, PromotionsLookAheadAndEachCharacterIsShownOnce) {
    auto& promo = The<IPromoCharactersService>();
    const std::string before = LiveText();
    EXPECT_EQ(ErrorOf([&] { promo.GetOffer(2); }),
              "Can't get promo character offer for campaign level 2");
    EXPECT_EQ(promo.GetOfferCharacter(3), bob);
    EXPECT_EQ(promo.GetOfferCharacter(5), cid); // Levels 2 and 3 will have paid for Bob.
    // Asking about promotions, even those of later levels, must not change the game.
    EXPECT_EQ(LiveText(), before);

    promo.ShowOffer(1);
    // Bob was shown at level 1, so level 3 no longer offers him.
    EXPECT_FALSE(promo.HasOffer(3));
    Give(CharacterContent(bob, 1));
    // The level that showed Bob goes on naming him, even when he is held by then.
    EXPECT_EQ(promo.GetOfferCharacter(1), bob);
}

TEST_F(CharactersTest, TheLobbyPreviewsACharacterWithoutPlayingIt) {
    auto& lobby = The<IViewCharactersProvider>();
    EXPECT_TRUE(lobby.TrySelectCharacter(cid));
    EXPECT_EQ(lobby.SelectedCharacter()->Id(), cid);
    // The lobby keeps a selection of its own, so looking at Cid leaves Ann as the one who plays.
    EXPECT_EQ(The<ICharactersProvider>().SelectedCharacter()->Id(), ann);
    EXPECT_EQ(lobby.AllCharacters().size(), 1u);
    EXPECT_FALSE(lobby.TrySelectCharacter(CharacterId("Nobody")));
}

} // namespace
} // namespace korvath
