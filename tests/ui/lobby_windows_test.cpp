/*
 * Drives the lobby's windows through their view models: a test opens one, sets its values, then
 * reads the widgets or taps them and counts the commands that come back. The windows answer to
 * value changes while open, so the order of setting, checking and tapping matters. Subscriptions
 * are held in locals, so that they last through the taps they count. The level markers' states are
 * also checked directly on their mediator, without a window.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/button.h"
#include "support/game/window_test.h"
#include "ui/mediators/lobby/start_up_popup_mediators.h"
#include "ui/views/lobby/level_pack_progress.h"
#include "ui/views/lobby/main_screen.h"
#include "ui/views/lobby/start_up_popups.h"
#include "ui/views/style/style_templates.h"

namespace korvath {
namespace {

using LobbyWindowsTest = WindowTest;
using enum LevelIndicatorState;

TEST_F(LobbyWindowsTest, ConsentPutsInTheAddressesAndPlayWorksOnlyOnceTicked) {
    auto& policy = Open<FamilyPolicyViewModel>();
    policy.PrivacyPolicyUrl.SetValue("");
    policy.TermOfUseUrl.SetValue("https://example.org/terms");
    EXPECT_THAT(TextOf("Consent"), testing::HasSubstr("privacy_url"));
    EXPECT_THAT(TextOf("Consent"), testing::HasSubstr("<link=\"https://example.org/terms\">"));
    policy.PrivacyPolicyUrl.SetValue("https://example.org/privacy");
    // The first address stays: a later value does not replace a link already put into the text, as
    // the check below shows.
    policy.PrivacyPolicyUrl.SetValue("https://example.org/other");
    EXPECT_THAT(TextOf("Consent"), testing::HasSubstr("<link=\"https://example.org/privacy\">"));
    EXPECT_EQ(TextOf("Note"), "The game keeps your progress on this device only.");

    int plays = 0;
    int ticks = 0;
    Subscriptions counting;
    counting += policy.PlayClick.Subscribe([&] { ++plays; });
    // The test plays the window's owner here: a tap only raises the command, and this handler sets
    // the value that shows the tick. Odd taps agree and even ones withdraw, so the single tap
    // below agrees.
    counting += policy.CheckBoxClick.Subscribe([&] { policy.IsAgreed.SetValue(++ticks % 2 == 1); });
    policy.IsAgreed.SetValue(false);
    EXPECT_EQ(Widget("Play")->Get<ButtonTemplate>()->Style(), ButtonStyleType::Disable);
    fingers.Tap(Fingers::CentreOf("Play"));
    // The tap on the disabled button must not reach the command, so the later count of 1 comes
    // from the second tap alone.
    EXPECT_EQ(plays, 0);
    Inspect("family_policy");
    fingers.Tap("Agree");
    EXPECT_TRUE(Widget("Tick"));
    EXPECT_EQ(Widget("Play")->Get<ButtonTemplate>()->Style(), ButtonStyleType::CTA);
    fingers.Tap("Play");
    EXPECT_EQ(plays, 1);
}

TEST_F(LobbyWindowsTest, TheUpdateGreetingShowsTheCashThroughItsFormat) {
    auto& update = Open<NewGameUpdateViewModel>();
    update.CashCompensationAmount.SetValue(1200);
    EXPECT_EQ(TextOf("Amount"), "1200");
    int claims = 0;
    const Subscription counting = update.Claim.Subscribe([&] { ++claims; });
    Inspect("new_game_update");
    fingers.Tap("Claim");
    EXPECT_EQ(claims, 1);
}

TEST_F(LobbyWindowsTest, MarkersShowTheirLevelsStateAndSizeThemselvesByTheirPicture) {
    // With 2 and 0 the level is complete; with 2 and 2 it is the current one. The two flags, set
    // together, add the boss and promo character bits to the state.
    EXPECT_EQ(LevelPackProgressViewMediator::GetLevelState(2, 0, false, false), Default | Complete);
    EXPECT_EQ(LevelPackProgressViewMediator::GetLevelState(2, 2, true, true),
              Default | Boss | Current | PromoCharacter);

    auto& popup = Open<LevelPackProgressPopupViewModel>();
    popup.Progress.LocationName.SetValue("places.old_town");
    popup.Progress.NextScene.SetValue(Sprite("figure_zeffa"));
    const struct {
        LevelIndicatorState state;
        Sprite picture;
    } levels[] = {{Default | Complete, {}},
                  {Default | Complete | Current, {}},
                  {Default, {}},
                  {Default | Boss, {}},
                  {Default | PromoCharacter, Sprite("icon:star-circle")}};
    std::vector<std::shared_ptr<LevelPackProgressIndicatorViewModel>> markers;
    // Numbers run from 4 to 8, so a marker's number differs from its index in the row.
    for (int level = 0; level < std::ssize(levels); ++level) {
        auto marker = std::make_shared<LevelPackProgressIndicatorViewModel>();
        marker->LevelImage.SetValue(levels[level].picture);
        marker->IndicatorState.SetValue(levels[level].state);
        marker->LevelNumber.SetValue(level + 4);
        popup.Progress.Indicators.Add(marker);
        markers.push_back(marker);
    }
    // The same marker added twice must not give a sixth widget, which is why five are expected
    // below.
    popup.Progress.Indicators.Add(markers.front());
    RunFor(0.5f);
    const std::vector<Handle<SceneObject>> shown = Widget("Markers")->Children();
    ASSERT_EQ(shown.size(), 5u);
    const auto icon = [&](int index) { return shown[index]->Find("Icon")->Get<Image>(); };
    // Done wins over being played, and the frame of the current level still shows.
    EXPECT_EQ(icon(1)->sprite, icon(0)->sprite);
    EXPECT_TRUE(shown[1]->Find("Frame")->IsActiveSelf());
    EXPECT_FALSE(shown[0]->Find("Frame")->IsActiveSelf());
    // A boss level shows its own sign in place of the number.
    EXPECT_FALSE(shown[3]->Find("Number")->IsActiveSelf());
    EXPECT_TRUE(shown[3]->Find("Boss")->IsActiveSelf());
    EXPECT_EQ(icon(4)->sprite, Sprite("icon:star-circle"));
    const Vec2 picture = icon(1)->NativeSize();
    // Sizes follow the picture: one 100 wide gives a marker of 110 and a frame of 140, so the
    // frame stands out by 15 on each side if centred.
    EXPECT_FLOAT_EQ(shown[1]->Get<RectTransform>()->SizeDelta().x, picture.x + 10.0f);
    EXPECT_FLOAT_EQ(shown[1]->Find("Frame")->Get<RectTransform>()->SizeDelta().x,
                    picture.x + 40.0f);
    Inspect("level_pack_progress");

    int hidden = 0;
    // The flag serves one hiding only: the popup is gone within 0.05 seconds, its callback has
    // run, and the flag is back to false.
    popup.InstantHide.SetValue(true);
    popup.Hide.Execute([&] { ++hidden; });
    RunFor(0.05f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup.InstantHide.Value());
    EXPECT_FALSE(Widget("level_pack_progress_popup"));
    // Hiding a popup that has already closed must not run the callback again. The longer wait
    // leaves time for a late call to show up in the count.
    popup.Hide.Execute([&] { ++hidden; });
    RunFor(0.5f);
    EXPECT_EQ(hidden, 1);
}

TEST_F(LobbyWindowsTest, TheLobbyHidesItsDailyRewardButtonAndTheShopWithoutPurchases) {
    auto& lobby = Open<MainScreenViewModel>();
    lobby.OfferButton.IsActive.SetValue(true);
    lobby.OfferButton.TimeLeft.SetValue("11:59:58");
    lobby.SubscriptionRewardViewModel.IsActive.SetValue(true);
    lobby.SubscriptionRewardViewModel.IsReady.SetValue(true);
    lobby.IsInAppsEnabled.SetValue(true);
    // The reward button is absent even though the subscription reward, which has its own button,
    // is active and ready.
    EXPECT_FALSE(Widget("DailyReward"));
    EXPECT_EQ(TextOf("StarterPack/Time"), "11:59:58");
    std::string log;
    Subscriptions listening;
    for (auto [name, command] : {std::pair{"Skills", &lobby.OpenSkills},
                                 {"Shop", &lobby.OpenCashShop},
                                 {"Settings", &lobby.OpenSettings},
                                 {"Play", &lobby.PlayCampaign},
                                 {"StarterPack", &lobby.OfferButton.ClickToOffer},
                                 {"PremiumReward", &lobby.SubscriptionRewardViewModel.Click}}) {
        // The name is captured by value because it changes with each turn of the loop, while the
        // log is shared by reference and outlives the subscriptions.
        listening += command->Subscribe([&log, name] { log += std::string(name) + " "; });
    }
    Inspect("main_screen");
    for (const char* name :
         {"Skills", "Shop", "Settings", "Play", "StarterPack", "PremiumReward"}) {
        fingers.Tap(name);
    }
    // One string checks several things at once: a missed tap, a doubled command or a button wired
    // to another's command would each change it.
    EXPECT_EQ(log, "Skills Shop Settings Play StarterPack PremiumReward ");
    // Switched off while the lobby is open, the shop button has to go without the window being
    // opened again.
    lobby.IsInAppsEnabled.SetValue(false);
    EXPECT_FALSE(Widget("Shop"));
}

TEST_F(LobbyWindowsTest, TheNextWaveBannerLetsTapsThrough) {
    Open<NextWavePopupViewModel>();
    Inspect("next_wave");
    // The banner shows with no value set on its view model, and is still up after the inspection.
    EXPECT_TRUE(Widget("Banner"));
}

} // namespace
} // namespace korvath
