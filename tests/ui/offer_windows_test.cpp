/*
 * Opens offer and reward popups through their view models and reads the result back from the
 * widgets. A popup's test sets values on the view model, which the bindings carry to the screen,
 * then reads texts by widget name, taps buttons with the test's fingers, or runs time forward to
 * watch something turn, shine or count down. Commands such as Refresh and ShowContent are run
 * after the lists they draw on are filled. Two tests need no popup: one works out discounts and
 * full prices from a purchase, the other fits a picture to the canvas.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "support/game/window_test.h"
#include "ui/mediators/offers/offer_shelf.h"
#include "ui/views/offers/offer_popups.h"
#include "ui/views/offers/try_popups.h"
#include "ui/views/rewards/daily_reward_popups.h"

namespace korvath {
namespace {

class OfferWindowsTest : public WindowTest {
public:
    // The id doubles as the name, so a caller with several skills gives one text and one icon for
    // each.
    static std::shared_ptr<SkillPreviewViewModel> Skill(std::string_view id,
                                                        std::string_view icon) {
        auto skill = std::make_shared<SkillPreviewViewModel>();
        skill->SkillId.SetValue(std::string(id));
        skill->SkillName.SetValue(std::string(id));
        skill->SkillIconViewModel.Icon.SetValue(Sprite(std::string(icon)));
        return skill;
    }
    // The amount has a switch of its own for its label, so the two are set together.
    static void FillCard(ContentItemViewModel& card, int amount) {
        card.IconSprite.SetValue(Sprite("cash_note"));
        card.Amount.SetValue(amount);
        card.ShowAmountLabel.SetValue(true);
    }
};

TEST_F(OfferWindowsTest, PricesAreShownAsGivenEvenWithBracesInThem) {
    auto& offer = Open<OneTimeOfferViewModel>();
    offer.Price.SetValue("$4.99");
    // A price comes from configuration that can be patched from afar.
    offer.FullPrice.SetValue("{0} $9.98");
    // A discount of zero is not hidden: the label still reads "-0%", the sign and the percent
    // being added by the view.
    offer.Discount.SetValue(0);
    EXPECT_EQ(TextOf("Price"), "$4.99");
    // The view wraps the price in strike-through tags. The braces come through unchanged, which
    // shows that the price is put into the text as a value and is not itself read as a format.
    EXPECT_EQ(TextOf("FullPrice"), "<s>{0} $9.98</s>");
    EXPECT_EQ(TextOf("Discount"), "-0%");

    offer.FullPrice.SetValue("$9.98");
    offer.Discount.SetValue(50);
    offer.Skill.SkillName.SetValue("skill.ZeffaWebShot.name");
    offer.Skill.SkillIconViewModel.Icon.SetValue(Sprite("skill_web_shot"));
    EXPECT_EQ(TextOf("Discount"), "-50%");
    int closes = 0;
    int buys = 0;
    // Declared after the counters that its handlers capture by reference, so it is destroyed
    // before them.
    Subscriptions counting;
    counting += offer.Close.Subscribe([&] { ++closes; });
    counting += offer.Buy.Subscribe([&] { ++buys; });
    Inspect("one_time_offer");
    // Each button is tapped once and each count must be exactly 1, so neither button may raise the
    // other's command or raise its own twice.
    fingers.Tap("Buy");
    fingers.Tap("Close");
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(closes, 1);
}

// The percent is for show, while the full price is the price divided by one less the exact
// discount. A discount of 0.025 is 2.5 percent and shows as 2, yet 1.00 / 0.975 = 1.0256 gives
// $1.03; dividing by 0.98, from the rounded percent, would give $1.02. A discount of 1.0 would
// divide by zero, so there the full price is the price itself.
TEST(OfferPricesTest, TheDiscountRoundsHalvesToEvenAndTheFullPriceUndoesIt) {
    const struct {
        double price;
        double discount;
        int percent;
        std::string fullPrice;
    } cases[] = {
        {4.99, 0.5, 50, "$9.98"},  {5.0, 0.5, 50, "$10.00"}, {2.99, 0.3, 30, "$4.27"},
        {1.0, 0.125, 12, "$1.14"}, {1.0, 0.025, 2, "$1.03"}, {3.0, 1.0, 100, "$3.00"},
    };
    for (const auto& [price, discount, percent, fullPrice] : cases) {
        const InAppPurchase purchase{.PriceUSD = price, .Discount = discount};
        // Halves go to the even neighbour: 0.125 is 12.5 percent and gives 12, where rounding
        // halves up would give 13.
        EXPECT_EQ(OfferShelf::DiscountPercent(purchase), percent) << discount;
        EXPECT_EQ(OfferShelf::FullPriceText(purchase), fullPrice) << price << " " << discount;
    }
}

TEST_F(OfferWindowsTest, TheStarterPackShowsItsTimeItsCardAndItsSkill) {
    auto& pack = Open<StarterPackHyperCasualViewModel>();
    pack.Price.SetValue("$2.99");
    pack.FullPrice.SetValue("$5.98");
    pack.Discount.SetValue(50);
    // The time reaches the view as finished text, so the label must repeat it letter for letter.
    pack.TimeLeft.SetValue("47:59:59");
    pack.NoAds.IconSprite.SetValue(Sprite("icon:video-off"));
    pack.Skill.SkillName.SetValue("skill.WebShot.name");
    pack.Skill.SkillIconViewModel.Icon.SetValue(Sprite("skill_web_shot"));
    EXPECT_EQ(TextOf("TimeLeft"), "47:59:59");
    Inspect("starter_pack");
}

TEST_F(OfferWindowsTest, ThePromotedHeroTurnsThroughItsSkillsAndATapJumpsToOne) {
    auto& offer = Open<PromoCharacterOfferViewModel>();
    offer.Header.SetValue("PromoZeffa");
    offer.HeroSprite.SetValue(Sprite("figure_zeffa"));
    offer.Price.SetValue("$4.99");
    offer.FullPrice.SetValue("$9.98");
    offer.Discount.SetValue(50);
    offer.SkillsPrice.SetValue(4500);
    // The order of adding is the index used below: 0 is the evasion, 1 the air combo, 2 the web
    // shot. The first entry spells out the pair, and the type of the others follows from it.
    for (const auto& [id, icon] : {std::pair{"skill.ZeffaEvasion.name", "icon_evade"},
                                   {"skill.ZeffaAirCombo.name", "skill_air_combo"},
                                   {"skill.ZeffaWebShot.name", "skill_web_shot"}}) {
        offer.Skills.Add(Skill(id, icon));
    }
    // Run once all three skills are in the list, as the view then has a skill selected that the
    // first note reads.
    offer.ShowContent.Execute();
    const auto view = Widget("promo_character_offer_popup")->Get<PromoCharacterOfferView>();
    std::string shown;
    // Writes down the selected index as one digit, so the whole run of changes can be compared as
    // a single string.
    const auto note = [&] { shown += std::to_string(view->SelectedSkill()); };
    note();
    for (int change = 0; change < 3; ++change) {
        RunFor(3.0f);
        note();
    }
    // Four notes: the selection begins at 1, moves to 2 after three seconds, wraps round to 0, and
    // comes back to 1.
    EXPECT_EQ(shown, "1201");
    EXPECT_TRUE(Widget("Arrow1"));
    EXPECT_FALSE(Widget("Arrow0"));
    EXPECT_EQ(TextOf("SkillsWorth"), "4500");
    Inspect("promo_character_offer");

    // The tap comes one second into a turn. At 2.9 seconds after it, 3.9 since the last change,
    // skill 0 is still selected, so the tap must have started the three seconds afresh. Another
    // 0.2 seconds brings it to 3.1, and the next skill follows.
    RunFor(1.0f);
    fingers.Tap("Skill0");
    EXPECT_EQ(view->SelectedSkill(), 0);
    RunFor(2.9f);
    EXPECT_EQ(view->SelectedSkill(), 0);
    RunFor(0.2f);
    EXPECT_EQ(view->SelectedSkill(), 1);
}

TEST_F(OfferWindowsTest, TheTryPopupsCloseFromEitherButtonAndAskForTheirAdvertisement) {
    auto& skill = Open<TrySkillViewModel>();
    skill.SkillName.SetValue("skill.ZeffaWebShot.name");
    skill.SkillIconViewModel.Icon.SetValue(Sprite("skill_web_shot"));
    skill.SkillPreviewImage.SetValue(Sprite("figure_zeffa"));
    int watches = 0;
    const Subscription counting = skill.WatchAd.Subscribe([&] { ++watches; });
    Inspect("try_skill");
    EXPECT_TRUE(Widget("Still"));
    // Try must raise WatchAd and leave the popup up, for NoThanks is tapped next and the popup is
    // expected gone after that tap.
    fingers.Tap("Try");
    EXPECT_EQ(watches, 1);
    fingers.Tap("NoThanks");
    EXPECT_FALSE(Widget("try_skill_popup"));

    auto& hero = Open<TryPromoCharacterViewModel>();
    hero.CurrentCharacterImage.SetValue(Sprite("figure_vornik"));
    hero.PromoCharacterImage.SetValue(Sprite("figure_zeffa"));
    RunFor(0.5f);
    // Looks the image up anew at each call. A material without this property makes value() throw,
    // so the test fails rather than compare a made-up number.
    const auto shine = [] {
        return Widget("Promoted/Figure")->Get<Image>()->material.GetFloat("_ShineTime").value();
    };
    EXPECT_NEAR(shine(), 0.5f, 0.05f);
    Inspect("try_hero");
    // Showing the popup again must start the shine from zero. Had it run on from before, it would
    // stand at 0.6 or more after the next 0.1 seconds, well outside the tolerance.
    hero.Hide.Execute();
    hero.Show.Execute();
    RunFor(0.1f);
    EXPECT_NEAR(shine(), 0.1f, 0.05f);
    fingers.Tap("Skip");
    EXPECT_FALSE(Widget("try_promo_character_popup"));
}

TEST_F(OfferWindowsTest, PremiumShowsItsGiftsThroughItsFormats) {
    auto& premium = Open<PremiumSubscriptionOfferViewModel>();
    premium.HeroUnlockMultiplier.SetValue(2);
    premium.DailyCashAmount.SetValue(500);
    premium.SubscriptionPrice.SetValue("$7.99");
    // The view model holds bare numbers, and the "x" and the "+" come from the formats of the
    // view. The price is a text already and passes through as it is.
    EXPECT_EQ(TextOf("HeroBonus/Amount"), "x2");
    EXPECT_EQ(TextOf("DailyCash/Amount"), "+500");
    EXPECT_EQ(TextOf("PriceTag"), "$7.99");
    Inspect("premium_offer");
}

// A canvas 1.25 times its reference height scales the picture by 1.25, while one of 0.8 leaves it
// at 1 and does not shrink it.
TEST_F(OfferWindowsTest, AnIllustrationGrowsOnlyWithACanvasTallerThanItsReference) {
    const Vec2 reference = canvas->Get<CanvasScaler>()->referenceSize;
    const Handle<SceneObject> picture = SceneObject::Create("Illustration", canvas);
    for (const auto& [height, scale] : {std::pair{1.25f, 1.25f}, {0.8f, 1.0f}}) {
        canvas->Get<RectTransform>()->SetSizeDelta({reference.x, reference.y * height});
        // Put back to 1 for every case, or the second would begin with the 1.25 left by the first.
        picture->SetLocalScale(Vec3(1.0f));
        FitIllustrationToCanvas(*picture);
        EXPECT_FLOAT_EQ(picture->LocalScale().x, scale);
    }
}

TEST_F(OfferWindowsTest, ThePremiumRewardCountsWholeHoursAndFadesWhileNotReady) {
    auto& reward = Open<PremiumSubscriptionDailyRewardViewModel>();
    const auto item = std::make_shared<PremiumSubscriptionDailyRewardItemViewModel>();
    FillCard(item->ContentItemViewModel, 500);
    reward.RewardViewModels.push_back(item);
    // Days are folded into the hours: 24 + 2 hours, 3 minutes and 4 seconds must read "26:03:04".
    reward.RefreshTimer.SetValue(TimeSpan::FromDays(1) + TimeSpan::FromHours(2) +
                                 TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4));
    reward.IsReady.SetValue(false);
    reward.Refresh.Execute();
    RunFor(0.1f);
    EXPECT_EQ(TextOf("Countdown"), "26:03:04");
    EXPECT_FALSE(Widget("Collect"));
    // The item's own IsReady has not been set yet, and the item is drawn at 0.4 of full opacity
    // for it.
    EXPECT_FLOAT_EQ(Widget("premium_reward_item")->Get<CanvasGroup>()->alpha, 0.4f);
    Inspect("premium_daily_reward_waiting");

    int collects = 0;
    const Subscription counting = reward.Collect.Subscribe([&] { ++collects; });
    // The item and the popup each have a ready flag, and both are raised before the button is
    // looked for.
    item->IsReady.SetValue(true);
    reward.IsReady.SetValue(true);
    Inspect("premium_daily_reward_ready");
    fingers.Tap("Collect");
    EXPECT_EQ(collects, 1);
}

TEST_F(OfferWindowsTest, DailyRewardStepsAreRebuiltWholeAndJoinedFromFirstToLast) {
    auto& daily = Open<DailyRewardsViewModel>();
    using State = DailyRewardsItemViewModel::State;
    for (const State state : {State::Completed, State::Current, State::Locked, State::Locked}) {
        const auto step = std::make_shared<DailyRewardsItemViewModel>();
        FillCard(step->ContentItemViewModel, 100);
        step->ItemState.SetValue(state);
        daily.DailyRewardsItemViewModels.push_back(step);
    }
    // A time already past keeps its sign, and the sign lands on the seconds: minus three seconds
    // reads "00:00:-03".
    daily.RefreshTimer.SetValue(-TimeSpan::FromSeconds(3));
    // Refreshed twice on purpose. The second run must replace the steps of the first, leaving four
    // children and not eight.
    daily.Refresh.Execute();
    daily.Refresh.Execute();
    RunFor(0.1f);
    EXPECT_EQ(Widget("Steps")->Children().size(), 4u);
    EXPECT_EQ(TextOf("Countdown"), "00:00:-03");
    // One stretch from the first step to the last, so two points are enough however many steps lie
    // between.
    EXPECT_EQ(Widget("Line")->Get<UiLine>()->points.size(), 2u);
    // The first step was added as Completed, so it is faded and carries the done mark without the
    // lock.
    const Handle<SceneObject> first = Widget("Steps")->Children().front();
    EXPECT_FLOAT_EQ(first->Get<CanvasGroup>()->alpha, 0.4f);
    EXPECT_TRUE(first->Find("Done")->IsActiveSelf());
    EXPECT_FALSE(first->Find("Locked")->IsActiveSelf());
    daily.RefreshTimer.SetValue(TimeSpan::FromHours(30));
    Inspect("daily_rewards");

    daily.Hide.Execute();
    RunFor(0.1f);
    EXPECT_FALSE(Widget("daily_rewards_popup"));
}

} // namespace
} // namespace korvath
