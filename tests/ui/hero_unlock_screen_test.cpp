/*
 * Plays the hero unlock screen in each listed mode, from setting progress on its view model until
 * it closes or offers a button, checking the percentages shown. The boost's wording is checked
 * directly on the mediator.
 */
#include "support/game/window_test.h"
#include "ui/mediators/rewards/hero_unlock_mediator.h"

namespace korvath {
namespace {

using HeroUnlockScreenTest = WindowTest;
using Mode = LevelRewardsHyperCasualHeroUnlockView::ViewMode;

TEST_F(HeroUnlockScreenTest, EveryModeFillsThePortraitAndLeavesAWayOn) {
    const struct {
        Mode mode;
        bool hasSecondStep;
        std::string button; ///< Empty where the screen closes by itself.
    } cases[] = {
        {Mode::Open, false, ""},
        {Mode::OpenPremium, true, ""},
        {Mode::OpenWithBoost, false, "Skip"},
        {Mode::OpenPremiumWithBoost, true, "Skip"},
        {Mode::OpenAfterBoost, false, ""},
        {Mode::Hire, false, "Hire"},
        {Mode::HirePremium, true, "Hire"},
        {Mode::HireAfterBoost, false, "Hire"},
    };
    for (const auto& [mode, hasSecondStep, button] : cases) {
        SCOPED_TRACE(int(mode));
        auto& screen = Open<LevelRewardsHyperCasualHeroUnlockViewModel>();
        // Answers the screen's request for the bonus by raising the target from 0.5 to 0.9. A
        // one-step mode that asked for it would end at 90% and fail.
        const Subscription bonus =
            screen.GetPremiumBonus.Subscribe([&] { screen.NewProgress.SetValue(0.9f); });
        screen.CurrentProgress.SetValue(0.125f);
        screen.NewProgress.SetValue(0.5f);
        screen.Mode.SetValueAndNotify(mode);
        screen.PlayShowAnimation.Execute();
        EXPECT_EQ(TextOf("Percent"), "12%");

        std::string lastShown;
        // Keeps the last text read while the label exists, because a mode without a button takes
        // the label away as it closes.
        const auto hasEnded = [&] {
            if (!Widget("Percent")) {
                return true;
            }
            lastShown = TextOf("Percent");
            return !button.empty() && Widget(button);
        };
        ASSERT_TRUE(RunUntil(hasEnded, 5.0f));
        EXPECT_EQ(lastShown, hasSecondStep ? "90%" : "50%");
        EXPECT_EQ(static_cast<bool>(Widget("Percent")), !button.empty());
        screen.Hide.Execute();
    }
}

TEST_F(HeroUnlockScreenTest, TheBoostSaysWhatItAddsOrThatItCompletesTheHero) {
    using Mediator = LevelRewardsHyperCasualHeroUnlockVewMediator;
    // 5 of 10 plus 0.5 makes a whole, hence the word; 4 of 10 plus 0.5 makes only 0.9, hence the
    // figure.
    EXPECT_EQ(Mediator::GetBoostText(5, 10, 0.5f), "Open");
    EXPECT_EQ(Mediator::GetBoostText(4, 10, 0.5f), "+50%");
    EXPECT_EQ(Mediator::GetBoostText(0, 10, 0.375f), "+38%");
}

} // namespace
} // namespace korvath
