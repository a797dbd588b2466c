/*
 * Plays through the skills screen and the cash shop as a player would: launch to battle, open the
 * screen, tap, let time run, then compare widgets, view models and services. The screen holds the
 * time scale at 0 while it is open, so many checks read that scale to tell whether the fight is
 * still paused. Buying a skill takes a while, and the cash changes only at its end, which is why
 * purchases are followed by a run of 1.5 seconds.
 */
#include "engine/animation/animator.h"
#include "engine/assets/asset_store.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/video/video_player.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/services/character_service.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/skill_service.h"
#include "play/screens.h"
#include "services/hints/ui_hint_service.h"
#include "ui/assets/asset_database.h"
#include "ui/mediators/skills/skill_shop.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/skills/skills_screen.h"
#include "ui/views/skills/unit_stand.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/factory/character_skin_set.h"
#include "utility/localization/language_controller.h"

namespace korvath {
namespace {

using namespace game_view;

class SkillsScreenTest : public ScreensTest {
public:
    // Asks the factory on each call and keeps nothing, so a test sees the tree as it stands at
    // that moment, including after a change of hero.
    static SkillTreeViewModel& Tree() {
        return Resolve<IWindowModelsFactory>().Build<SkillsScreenViewModel>()->SkillTreeViewModel;
    }
    // The slot is used without a check, so the skill must belong to the tree of the hero being
    // viewed.
    static SkillUpgradeState StateOf(std::string_view skill) {
        return Tree().FindSlot(skill)->SkillIconViewModel.SkillState.Value();
    }
};

TEST_F(SkillsScreenTest, SellsASkillAfterItsAnimationWhileTheFightStandsStill) {
    LaunchToBattle();
    EXPECT_FALSE(Shows("SkillsBadge"));
    GiveCash(500);
    EXPECT_EQ(TextOf("SkillsBadge"), "1");

    Tap("Skills");
    Inspect("skills");
    EXPECT_EQ(Time::Scale(), 0.0f);
    // With the time scale at 0, an animator that followed game time would stand frozen. The figure
    // on the stand has to run on real time to move.
    EXPECT_TRUE(World::Current()
                    .FindFirst<UnitStand>()
                    ->Object()
                    .GetInChildren<Animator>()
                    ->UsesRealTime());
    EXPECT_EQ(StateOf("WebShot"), SkillUpgradeState::Locked);
    // Read before the purchase, because the checks afterwards need the price of the skill that was
    // bought.
    const int price = NumberOn("Learn/Price");

    // The second tap and the press on Back both arrive during the purchase. The price must be
    // taken once, not twice, and the screen must still be open for the taps that follow.
    DoubleTap("Learn");
    Fingers(*this).Tap(Fingers::CentreOf("Back"));
    EXPECT_EQ(CashAmount(), 500) << "nothing is paid, and nothing can be pressed, until it ends";
    RunFor(1.5f);
    EXPECT_EQ(CashAmount(), 500 - price);
    EXPECT_EQ(NumberOn("CashAmount"), 500 - price);
    EXPECT_EQ(StateOf("VornikEvasion"), SkillUpgradeState::MaxLevel);
    // It was Locked before the purchase: buying one skill opens the next.
    EXPECT_EQ(StateOf("WebShot"), SkillUpgradeState::CanUpgrade);
    EXPECT_EQ(Tree().ObtainedSkillsCount.Value(), 1);
    Tap("AirCombo");
    Inspect("skills_after_buying");
    Tap("YankDown");
    EXPECT_TRUE(Shows("Locked"));
    EXPECT_FALSE(Shows("Learn"));
    EXPECT_FALSE(IsFighting()) << "the window covers the fight";

    Tap("Back");
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_TRUE(RunUntil(IsFighting));
}

TEST_F(SkillsScreenTest, EscapeClosesTheShopThenTheScreenButNotWhileASkillIsBeingBought) {
    const auto pressEscape = [this] {
        // Press and release go in together, and the two frames after them give the game time to
        // respond.
        Engine::Get<Input>().SendKey(Key::Escape, true);
        Engine::Get<Input>().SendKey(Key::Escape, false);
        Step(2);
    };
    LaunchToBattle();
    Tap("Skills");
    // Too little cash: the shop opens over the screen, and Esc closes the shop alone.
    Tap("Learn");
    ASSERT_TRUE(RunUntil([] { return Shows("ShopOffer"); }));
    pressEscape();
    RunFor(0.5f);
    EXPECT_FALSE(Shows("ShopOffer"));
    EXPECT_TRUE(Shows("Learn"));

    GiveCash(500);
    const int price = NumberOn("Learn/Price");
    DoubleTap("Learn");
    // Esc falls within the purchase and must do nothing: below, the price has been paid and time
    // still stands at 0, so the screen stayed open.
    pressEscape();
    RunFor(1.5f);
    EXPECT_EQ(CashAmount(), 500 - price);
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_FALSE(IsFighting());

    // The same key works again once the purchase is over, and now closes the screen itself.
    pressEscape();
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_TRUE(RunUntil(IsFighting));
}

TEST_F(SkillsScreenTest, ASkillsDetailsPlayItsPreviewOverAndOverInPlaceOfItsPicture) {
    LaunchToBattle();
    Tap("Skills");
    Tap("AirCombo");
    // Searches afresh on each call, since the player may not exist yet when the wait begins. An
    // empty handle means not found, so the wait tests the handle before asking whether it plays.
    const auto preview = [] {
        for (const Handle<VideoPlayer>& player : World::Current().FindAll<VideoPlayer>()) {
            if (player->Clip().id == "preview_air_combo") {
                return player;
            }
        }
        return Handle<VideoPlayer>();
    };
    ASSERT_TRUE(RunUntil([&] { return preview() && preview()->IsPlaying(); }));
    EXPECT_TRUE(preview()->isLooping);
    EXPECT_FALSE(Shows("Still"));
    Inspect("skill_preview");
}

TEST_F(SkillsScreenTest, ABoughtSkillIsInHandBackInTheFight) {
    LaunchToBattle();
    ICharacterService& characters = Resolve<ICharacterService>();
    // UnlockNext names no hero, so the parts for each one are added just before it and the order
    // of this list matters. Zubrikan is selected last, and the skills bought below are his.
    for (const CharacterId& hero : {CharacterId("Zeffa"), CharacterId("Zubrikan")}) {
        Resolve<IInventoryService>().AddCharacterParts(CharacterParts(hero, 1000));
        characters.UnlockNext();
        characters.Select(hero);
    }
    // Launched again after the selection, so that the count taken next belongs to the newly chosen
    // hero.
    LaunchToBattle();
    const auto skillsInHand = [] {
        return Hero()->CombatManager().ActiveSkills().AllSkills().size();
    };
    const std::size_t before = skillsInHand();
    GiveCash(10'000);

    Tap("Skills");
    for (const char* skill : {"ZubrikEvasion", "ZubrikOneRocket"}) {
        Tap(skill);
        Tap("Learn");
        // Each purchase has to finish before the next tap, since presses during it are ignored.
        RunFor(1.5f);
    }
    Tap("Back");
    EXPECT_GT(skillsInHand(), before);
}

TEST_F(SkillsScreenTest, TooLittleCashOpensTheShopWhichLeavesTimeAsItFoundIt) {
    LaunchToBattle();
    Tap("Skills");
    Tap("Learn");
    // It says why it opened. The first skill costs 150, and a new player has nothing.
    EXPECT_EQ(TextOf("cash_shop_popup/Reason"), "Sidestep takes 150 more cash than you have");
    Inspect("cash_shop");
    Tap("ShopOffer");
    // Read from the game and not written as a number, so the later sums hold whatever amount the
    // offer gives.
    const int bought = CashAmount();
    EXPECT_GT(bought, 0);
    EXPECT_EQ(NumberOn("CashAmount"), 0) << "the counter waits for the cash to land";
    EXPECT_EQ(Time::Scale(), 0.0f);
    ExpectCounterToSettle();

    // In a fight there is no counter to fly to.
    Tap("Back");
    Tap("Shop");
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_FALSE(Shows("cash_shop_popup/Reason")) << "the player came for cash alone";
    // The double tap must buy once. Together with the first purchase that makes 2 * bought; a
    // second sale here would make it 3 * bought.
    DoubleTap("ShopOffer");
    EXPECT_EQ(CashAmount(), 2 * bought);
    EXPECT_EQ(Time::Scale(), 1.0f);
    Tap("Skills");
    EXPECT_EQ(NumberOn("CashAmount"), 2 * bought);

    // Slow motion goes on where it was.
    Tap("Back");
    // A scale other than 0 or 1 shows whether the shop restores the value it found: a shop that
    // simply set 1 on closing would fail the last check.
    Time::SetScale(0.25f);
    Step();
    Tap("Shop");
    EXPECT_EQ(Time::Scale(), 0.0f);
    Tap("Close");
    EXPECT_EQ(Time::Scale(), 0.25f);
}

TEST_F(SkillsScreenTest, WithTheShopSwitchedOffTooLittleCashIsStillExplained) {
    LaunchToBattle();
    Resolve<IGameConfigProvider>().Get().GameFeatures.IsInAppPurchaseEnabled = false;
    Tap("Skills");
    Tap("Learn");
    Step(2);
    EXPECT_FALSE(Shows("cash_shop_popup"));
    // Collects the text of every hint in the world, so ElementsAre also fails when a second hint
    // is left standing beside the first.
    const auto hints = [] {
        std::vector<std::string> texts;
        for (const Handle<UIHintMessage>& hint : World::Current().FindAll<UIHintMessage>()) {
            texts.push_back(hint->Text().Text());
        }
        return texts;
    };
    EXPECT_THAT(hints(), testing::ElementsAre("Sidestep takes 150 more cash than you have"));
    // The game stands still on this screen, and so would the first hint: the second takes its
    // place rather than stand over it.
    Tap("Learn");
    Step(2);
    EXPECT_THAT(hints(), testing::ElementsAre("Sidestep takes 150 more cash than you have"));
}

TEST_F(SkillsScreenTest, EveryHeroHasItsPicturesAndATreeWhoseSlotsKeepApart) {
    LaunchToBattle();
    Tap("Skills");
    const auto expectPicture = [](const SpriteAssetId& id) {
        const Sprite sprite = Resolve<SkillShop>().SpriteOf(id);
        // An icon passes without a lookup; any other sprite needs a texture stored under its id.
        EXPECT_TRUE(sprite.IsIcon() ||
                    Engine::Get<AssetStore>().Has(AssetKind::Texture, sprite.Id()))
            << sprite.Id();
    };
    for (const CharacterId& hero : Resolve<ICharacterConfiguration>().GetAllCharacters()) {
        SCOPED_TRACE(hero.ToString());
        const CharacterSkinConfig& skin = Resolve<ICharacterSkinSetConfig>().GetCharacterSkinConfig(
            Resolve<IDefaultCharacterSkinSetConfiguration>().GetDefaultCharacterSkin(hero));
        expectPicture(skin.CharactersListSprite);
        expectPicture(skin.PromoCharacterSprite);
        expectPicture(skin.PromoCharacterGlowSprite);

        // The hero must be switched before the tree is read, because Tree() takes no hero and the
        // slots are looked up for this one.
        Resolve<IViewCharactersProvider>().TrySelectCharacter(hero);
        std::vector<Vec2> places;
        for (const std::shared_ptr<SkillViewModel>& slot : Tree().AllSlots()) {
            slot->Select.Execute(slot->View.Value());
            expectPicture(
                Resolve<SkillShop>().GetSlot(hero, SkillId(slot->SkillId.Value())).Skill.IconId());
            const RectTransform& rect = *slot->ViewObject.Value()->Get<RectTransform>();
            // Compares the slot with those before it, which covers each pair once. The distance
            // must be at least the slot's height: with a height of 100, places 100 apart pass and
            // places 99 apart fail.
            for (const Vec2& taken : places) {
                EXPECT_GE(Distance(taken, rect.AnchoredPosition()), rect.Size().y)
                    << slot->SkillId.Value();
            }
            places.push_back(rect.AnchoredPosition());
        }
        Inspect("skills_of_" + hero.ToString());
    }

    const SceneObject& stand = World::Current().FindFirst<UnitStand>()->Object();
    // Switches twice with no frame between, so the first figure may still be on its way when the
    // second is asked for. Exactly one may remain, and inactive ones are counted so that a hidden
    // leftover fails too.
    Resolve<IViewCharactersProvider>().TrySelectCharacter(CharacterId("Zeffa"));
    Resolve<IViewCharactersProvider>().TrySelectCharacter(CharacterId("Vornik"));
    Step(3);
    EXPECT_EQ(stand.GetAllInChildren<Animator>(Inactive::Include).size(), 1u);
}

TEST_F(SkillsScreenTest, TheTextsThatTheScreenWritesItselfFollowTheChosenLanguage) {
    const auto pressLabels = [] {
        std::vector<std::string> texts;
        for (const Handle<TextLabel>& label : World::Current().FindAll<TextLabel>()) {
            // Labels under inactive parents are left out, so only the hints on display are
            // compared. ElementsAre also expects them in the order in which the world returns
            // them.
            if (label->Object().Name() == "Press" && label->Object().IsActiveInHierarchy()) {
                texts.push_back(label->Text());
            }
        }
        return texts;
    };
    LaunchToBattle();
    // Chosen in the settings after the screen has been seen, and then while it is open.
    Tap("Skills");
    Tap("Back");
    Tap("Settings");
    Tap("Language");
    Tap("ChineseSimplified");
    Tap("LanguageDone");
    Tap("Back");
    Tap("Skills");
    Tap("AirCombo");
    RunFor(0.5f);
    // Taken from the tree, so the expected text follows its size: 12 slots would give "Learned
    // 0/12".
    const std::string all = std::to_string(Tree().AllSlots().size());
    EXPECT_EQ(TextOf("SkillCount"), "已学会 0/" + all);
    EXPECT_THAT(pressLabels(), testing::ElementsAre("长按", "点按"));

    // Set directly while the screen stays open, so the texts must be rewritten in place within one
    // frame, without the screen being opened again.
    Resolve<LanguageController>().SetLanguage(SystemLanguage::English);
    Step();
    EXPECT_EQ(TextOf("SkillCount"), "Learned 0/" + all);
    EXPECT_THAT(pressLabels(), testing::ElementsAre("Hold", "Tap"));
    // The font has to change along with the words, as each language may bring its own.
    EXPECT_EQ(Engine::Get<CanvasSystem>().FindWidget("SkillCount")->Get<TextLabel>()->GetFont(),
              Resolve<LanguageController>().CurrentFont());
}

} // namespace
} // namespace korvath
