/*
 * Opens the system popups on a test canvas, drives them through their view models and simulated
 * taps, and checks both directions of that link. Values set on a view model should turn up in the
 * widgets, and taps should come back as commands or changed values. The loading and fade tests
 * also depend on how long RunFor waits compared with the running animation.
 */
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/content/object_template.h"
#include "support/game/window_test.h"
#include "ui/views/system/camera_settings_popup.h"
#include "ui/views/system/fade_popup.h"
#include "ui/views/system/level_popups.h"
#include "ui/views/system/loading_popup.h"
#include "ui/views/system/settings_popup.h"
#include "ui/views/system/tutorial_popup.h"
#include "ui/views/widgets/content_item.h"
#include "ui/views/widgets/skill_preview.h"

namespace korvath {
namespace {

class SystemWindowsTest : public WindowTest {};

// The second call arrives after 0.1 of the first step's 0.2 seconds and takes its place. The wait
// of 0.5 covers the new step, so one completion is counted and the fill ends at 0.6 rather than
// 0.3.
TEST_F(SystemWindowsTest, ALoadingStepThatIsReplacedNeverCompletes) {
    auto& loading = Open<LoadingPopupViewModel>();
    loading.SplashImage.SetValue(Sprite("loading_picture"));
    loading.LogoImage.SetValue(Sprite("logo"));
    int steps = 0;
    const Subscription counting = loading.LoadingStepComplete.Subscribe([&] { ++steps; });
    loading.UpdateProgress.Execute(0.3f, 0.2f, 0.0f);
    RunFor(0.1f);
    loading.UpdateProgress.Execute(0.6f, 0.1f, 0.0f);
    RunFor(0.5f);
    EXPECT_EQ(steps, 1);
    EXPECT_FLOAT_EQ(Widget("Bar/Fill")->Get<RectTransform>()->AnchorMax().x, 0.6f);
    Inspect("loading");
}

TEST_F(SystemWindowsTest, TheFadeCallsBackWhenDoneAndCanBeTurnedRoundWhileItClears) {
    auto& fade = *scope.Resolve<IPopupProvider>().Get<FadePopupViewModel>();
    std::string log;
    fade.Hide.Execute([&] { log += "idle "; });
    fade.Show.Execute([&] {
        log += "covered ";
        // Started from inside the callback of Show, this Hide is still clearing when the later
        // Show arrives. Its callback is then discarded, so "dropped" stays out of the log.
        fade.Hide.Execute([&] { log += "dropped "; });
    });
    // Long enough for the cover to finish, yet short enough that the clearing has not.
    RunFor(0.5f);
    fade.Show.Execute([&] { log += "again"; });
    RunFor(1.0f);
    EXPECT_EQ(log, "idle covered again");
    EXPECT_EQ(Widget("fade_popup")->Get<CanvasGroup>()->alpha, 1.0f);
    Inspect("fade");

    fade.Hide.Execute();
    RunFor(0.5f);
    EXPECT_FALSE(Widget("fade_popup"));
}

TEST_F(SystemWindowsTest, ClosingTheRespawnPopupRetries) {
    auto& respawn = Open<RespawnViewModel>();
    int retries = 0;
    const Subscription counting = respawn.Retry.Subscribe([&] { ++retries; });
    Inspect("respawn");
    fingers.Tap("Close");
    EXPECT_EQ(retries, 1);
    respawn.WatchAdButton.IsProcessing.SetValue(true);
    EXPECT_TRUE(Widget("Revive/Spinner"));
}

TEST_F(SystemWindowsTest, TheTutorialArrowStandsAtTheEdgeOfItsTarget) {
    Open<PauseViewModel>();
    Inspect("pause");
    auto& arrow = Open<TutorialPopupViewModel>().Arrow;
    arrow.IsVisible.SetValue(true);
    arrow.SnapToObject.Execute(Widget("Resume"), TutorialArrowPosition::Right);
    const Rect target = RectTransform::WorldRectOf(*Widget("Resume"));
    EXPECT_THAT(Widget("Arrow")->Position(), IsNear({target.Max().x, target.Center().y, 0.0f}));
    Inspect("tutorial");
}

TEST_F(SystemWindowsTest, SettingsControlsRaiseTheirCommandsAndMapSlidersOntoTheirRange) {
    auto& settings = Open<SettingsPopupViewModel>();
    settings.Version.SetValue("Game: 1.2.3.120 Config: 7 Commit: abc");
    settings.CurrentLanguage.SetValue("English");
    settings.QualityLevel.SetValue(1);
    settings.MusicToggle.IsEnable.SetValue(true);
    // The slider works in fractions of this range. A tap in its middle gives 0.5, so the model
    // gets 10 + 0.5 * (20 - 10) = 15, while the label shows the fraction.
    settings.MoveSpeedScale.Range.SetValue({10.0f, 20.0f});
    for (const char* name : {"English", "简体中文"}) {
        const auto button = std::make_shared<SetLanguageButtonViewModel>();
        button->LanguageLabel.SetValue(name);
        // Read before the button is added, so the list is empty for English alone and just that
        // button is selected.
        button->IsSelected.SetValue(settings.LanguageSelector.LanguageButtons.IsEmpty());
        settings.LanguageSelector.LanguageButtons.Add(button);
    }
    std::string log;
    Subscriptions listening;
    listening += settings.SoundsToggle.Click.Subscribe([&] { log += "sounds "; });
    listening += settings.SetQualityLevel.Subscribe(
        [&](int level) { log += fmt::format("quality{} ", level); });
    listening += settings.HideLanguagesView.Subscribe([&] { log += "languages"; });

    fingers.Tap("Sounds");
    // Level 1 is already set, so this tap must add nothing to the log; High then gives quality2.
    fingers.Tap(Fingers::CentreOf("Medium"));
    fingers.Tap("High");
    fingers.Tap("MoveSpeed/Slider");
    EXPECT_NEAR(settings.MoveSpeedScale.Value.Value(), 15.0f, 0.01f);
    EXPECT_EQ(TextOf("MoveSpeed/Value"), "0.50");
    Inspect("settings");
    fingers.Tap("Language");
    Inspect("languages");
    fingers.Tap("LanguageDone");
    EXPECT_EQ(log, "sounds quality2 languages");
}

TEST_F(SystemWindowsTest, CameraSettingsHandBackOnlyWhatWasMovedAndOnlyOnClosing) {
    auto& orbits = Open<CameraSettingsPopupViewModel>();
    orbits.TopOrbitHeight.SetValue(40.0f);
    orbits.TopOrbitRadius.SetValue(3.0f);
    int updates = 0;
    const Subscription counting = orbits.UpdateSettings.Subscribe([&] { ++updates; });
    fingers.Tap("TopOrbit/Radius/Slider");
    EXPECT_EQ(orbits.TopOrbitRadius.Value(), 3.0f);
    Inspect("camera_settings");

    // The first Hide writes the moved radius back and raises UpdateSettings; the second has
    // nothing left to hand over. The height slider was not touched, so its 40 stays as it was.
    orbits.Hide.Execute();
    orbits.Hide.Execute();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(orbits.TopOrbitHeight.Value(), 40.0f);
    EXPECT_NEAR(orbits.TopOrbitRadius.Value(), 6.5f, 0.01f);
}

TEST_F(SystemWindowsTest, SharedWidgetsShowTheirModels) {
    const Handle<SceneObject> row = Instantiate("ui_colored_backdrop", {.parent = canvas});
    row->Add<HorizontalLayout>()->SetSpacing(16.0f);
    auto& factory = scope.Resolve<IComponentViewFactory>();
    ContentItemViewModel cards[3];
    for (int bit = 0; ContentItemViewModel & card : cards) {
        // Multiplication binds tighter than the shift, so the values are 1 << 0, 1 << 2 and 1 <<
        // 4, that is 1, 4 and 16. The lines below see bit already raised, as 1, 2 and 3.
        card.ItemRarity.SetValue(static_cast<ContentItemViewModel::Rarity>(1 << 2 * bit++));
        card.IconSprite.SetValue(Sprite("icon:diamond"));
        card.Amount.SetValue(1500);
        card.ShowAmountLabel.SetValue(true);
        card.ShowShardIcon.SetValue(bit == 3);
        factory.Build<ContentItemView>(card, row)->Reveal(bit != 1);
    }
    ResourceViewModel resource;
    resource.Amount.SetValue(1500);
    factory.Build(resource, row);
    SkillPreviewViewModel preview;
    preview.SkillName.SetValue("combo.fierce");
    preview.SkillPreviewImage.SetValue(Sprite("loading_picture"));
    preview.SkillIconViewModel.Icon.SetValue(Sprite("icon:sword"));
    preview.SkillIconViewModel.SkillState.SetValue(SkillUpgradeState::CanUpgrade);
    factory.Build(preview, row);

    EXPECT_EQ(TextOf("content_item/Amount"), "1500");
    EXPECT_EQ(TextOf("resource_amount"), "+1500");
    // This link runs the other way: the view writes its own transform into the model.
    EXPECT_EQ(resource.ViewTransform.Value(), Widget("resource_amount"));
    Inspect("widgets");
}

} // namespace
} // namespace korvath
