/*
 * Walks through the settings, language, camera and pause windows of a running fight as a player
 * would, and checks what each choice does outside the window: sound, quality, language, camera
 * orbits and the flow of time. The browser is replaced by a function that can accept, refuse or
 * fail later, so the hint with the policy's address can be followed through each outcome. Windows
 * stack, and the fight runs on at full speed only after the last of them has closed.
 */
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/content/content_library.h"
#include "engine/platform/device.h"
#include "engine/platform/launch_options.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "engine/render/quality.h"
#include "presentation/audio/music_manager.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/cameras/third_person_camera_config.h"
#include "services/performance/performance_service.h"
#include "services/platform/service_data.h"
#include "services/sdk/services_settings.h"
#include "support/game/fight_interface_test.h"
#include "support/game/window_inspection.h"
#include "utility/localization/language_controller.h"

namespace korvath {
namespace {

class SettingsMediatorsTest : public FightInterfaceTest {
protected:
    // The tests tap buttons of the fight's own screen, so the battle is shown before any of them
    // begins.
    SettingsMediatorsTest() { ShowBattle(); }
};

/// A machine whose score picks the lowest quality, whatever machine runs the test.
void OnAModestMachine() {
    Device& device = Engine::Get<Device>();
    device.processorCount = 2;
    device.processorMegahertz = 2000;
    device.systemMemoryMegabytes = 2048;
    device.graphicsMemoryMegabytes = 256;
}

TEST_F(SettingsMediatorsTest, ChoicesApplyAtOnceAndTheControlsReturnAfterwards) {
    // Makes Low the level in use, which the check of the Low button below relies on.
    OnAModestMachine();
    std::string opened;
    // Stores the address and answers in one expression: an opener that returns true counts as
    // started.
    Engine::Get<Links>().browser = [&](const std::string& url, const Links::Failed&) {
        return !(opened = url).empty();
    };
    fingers.Tap("Settings");
    // With the settings open the game stands still and the fight's controls are gone.
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_FALSE(Widget("input_popup"));

    fingers.Tap("Music");
    EXPECT_FALSE(MusicManager::Instance()->Enabled());
    // The level in use is the one button that cannot be chosen.
    EXPECT_FALSE(Engine::Get<CanvasSystem>().TapPoint(*Widget("Low")));
    fingers.Tap("High");
    // After the choice, High is the button that can no longer be tapped, and both the service and
    // the renderer's quality already hold the new level, before the window is closed.
    EXPECT_FALSE(Engine::Get<CanvasSystem>().TapPoint(*Widget("High")));
    EXPECT_EQ(scope.Resolve<IPerformanceService>().CurrentQualityLevel(), QualityLevel::High);
    EXPECT_EQ(Engine::Get<GraphicsQuality>().preset, GraphicsPreset::High);
    fingers.Tap("Privacy");
    EXPECT_THAT(opened, testing::StartsWith("https://"));
    fingers.Tap("Language");
    fingers.Tap("ChineseSimplified");
    fingers.Tap("LanguageDone");
    // Widgets are found by object name, which a change of language leaves alone, while their texts
    // must have changed.
    EXPECT_EQ(TextOf("Title"), "设置");
    EXPECT_EQ(TextOf("Language"), "简体中文");

    fingers.Tap("Back");
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_TRUE(Widget("input_popup/Attack"));
}

/// The privacy policy's hint, or nothing while none shows.
std::optional<std::string> PolicyHint() {
    // Asks the canvas system directly and turns a missing widget into nullopt, so that "no hint"
    // can be compared like any other answer.
    const Handle<SceneObject> hint =
        Engine::Get<CanvasSystem>().FindWidget("PolicyHint/PolicyHintText");
    if (!hint) {
        return std::nullopt;
    }
    return hint->Get<TextLabel>()->Text();
}

std::string PrivacyUrl() {
    // Reads the same content entry that another test overwrites, and hands back a copy of the
    // address.
    return ContentLibrary::Current().Load<ServiceData>("service_data").privacyUrl;
}

TEST_F(SettingsMediatorsTest, APrivacyPolicyThatCannotBeShownLeavesItsAddressInAHint) {
    const std::string url = PrivacyUrl();
    Links::Failed giveUp;
    bool starts = true;
    int opened = 0;
    // Each opening replaces the stored failure callback, so giveUp always belongs to the latest
    // one. `starts` is captured by reference and can be changed between taps.
    Engine::Get<Links>().browser = [&](const std::string&, Links::Failed failed) {
        ++opened;
        giveUp = std::move(failed);
        return starts;
    };
    fingers.Tap("Settings");
    // An opener that starts and gives up later.
    fingers.Tap("Privacy");
    EXPECT_EQ(PolicyHint(), std::nullopt);
    // The opener had said it started, so the hint comes with this late failure.
    giveUp();
    EXPECT_EQ(PolicyHint(), "No browser opened. The policy is at " + url);
    // One that cannot start.
    starts = false;
    fingers.Tap("Privacy");
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(PolicyHint(), "No browser opened. The policy is at " + url);
    // Offline nothing is started.
    scope.Resolve<ServicesSettings>().isOnline = false;
    // These four seconds prove that a new showing starts the hint's time again. At the check after
    // the next four, eight seconds have passed since the second showing but four since the last,
    // and the hint is still there.
    RunFor(4.0f);
    fingers.Tap("Privacy");
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(PolicyHint(), "You are offline. The policy is at " + url);
    // The game stands still, but the hint stays a few seconds of the player's time from its last
    // showing, and then goes, the popup still open.
    RunFor(4.0f);
    EXPECT_EQ(Time::Scale(), 0.0f);
    ASSERT_TRUE(PolicyHint());
    // Brings it to 6.5 seconds since the last showing, so the hint's life lies somewhere between 4
    // and 6.5 seconds.
    RunFor(2.5f);
    EXPECT_EQ(PolicyHint(), std::nullopt);
    EXPECT_TRUE(Widget("settings_popup"));
    // It goes with the popup, rather than stay over the fight; nor does a late failure bring it.
    fingers.Tap("Privacy");
    ASSERT_TRUE(PolicyHint());
    fingers.Tap("Back");
    EXPECT_EQ(PolicyHint(), std::nullopt);
    giveUp();
    fingers.Tap("Settings");
    EXPECT_EQ(PolicyHint(), std::nullopt);
    TakeWarnings();
}

TEST_F(SettingsMediatorsTest, ThePolicyHintCoversNoButtonOfEitherPageAndSpeaksThePlayersLanguage) {
    // Refuses every address at once, so each tap on Privacy brings the hint without waiting.
    Engine::Get<Links>().browser = [](const std::string&, const Links::Failed&) { return false; };
    const std::string url = PrivacyUrl();
    Screen& screen = Engine::Get<Screen>();
    // The measuring below resizes the screen and puts this size back, so that the rest of the test
    // goes on at the size it began with.
    const Vec2 sizeBefore = screen.Size();
    const auto expectClearOfButtons = [&] {
        // The shapes are 4:3, 16:9 and 20:9, all at the same height, so the width is what presses
        // the hint against the buttons.
        for (const PixelSize size : {PixelSize{960, 720}, {1280, 720}, {1600, 720}}) {
            screen.SetSize(size.width, size.height);
            // Lets the layout take up the new size before any rectangle is read.
            Step();
            const Handle<SceneObject> hint = Widget("PolicyHint");
            ASSERT_TRUE(hint);
            const Rect area = RectTransform::WorldRectOf(*hint);
            EXPECT_TRUE(Rect::FromCorners({}, screen.Size()).Contains(area.Center()));
            // On a solid rounded panel of its own, so that it reads over whatever lies behind.
            const Handle<Image> backing = hint->Get<Image>();
            ASSERT_TRUE(backing);
            EXPECT_GE(backing->color.a, 0.9f);
            EXPECT_GT(backing->radius, 0.0f);
            const Handle<SceneObject> text = hint->Find("PolicyHintText");
            const Rect words = RectTransform::WorldRectOf(*text);
            // Both corners of the text lie inside the panel, and so all of its rectangle does.
            // Overflow is asked separately, since letters can run past the rectangle they are set
            // in.
            EXPECT_TRUE(area.Contains(words.Min()) && area.Contains(words.Max()));
            EXPECT_FALSE(text->Get<TextLabel>()->Overflows());
            int buttons = 0;
            for (const Handle<Button>& button : World::Current().FindAll<Button>()) {
                // Hidden buttons can be covered without harm, so they are neither counted nor
                // compared.
                if (!button->Object().IsActiveInHierarchy()) {
                    continue;
                }
                ++buttons;
                const Rect other = RectTransform::WorldRectOf(button->Object());
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching edges count as apart: a hint from 100 to 300 and a button from 300 to
                // 400 pass, since 300 <= 300.
                const bool isApart = area.Max().x <= other.Min().x ||
                                     other.Max().x <= area.Min().x ||
                                     area.Max().y <= other.Min().y || other.Max().y <= area.Min().y;
                EXPECT_TRUE(isApart) << size.width << "x" << size.height << ": the hint covers "
                                     << button->Object().Path();
            }
            // Without this, a page on which no button was found would pass unexamined.
            EXPECT_GT(buttons, 1);
        }
        screen.SetSize(int(sizeBefore.x), int(sizeBefore.y));
        Step();
    };
    fingers.Tap("Settings");
    fingers.Tap("Privacy");
    ASSERT_EQ(PolicyHint(), "No browser opened. The policy is at " + url);
    expectClearOfButtons();
    InspectWindows(*this, Resolve<LanguageController>(), "settings_policy_hint");
    fingers.Tap("Language");
    // Same measuring, now with the language page in front and the same hint still showing.
    expectClearOfButtons();
    // A language chosen while it shows is the one it speaks, in that language's letters.
    fingers.Tap("ChineseSimplified");
    EXPECT_EQ(PolicyHint(), "无法打开浏览器。隐私政策见 " + url);
    EXPECT_EQ(Widget("PolicyHintText")->Get<TextLabel>()->GetFont(),
              Resolve<LanguageController>().CurrentFont());
    InspectWindows(*this, Resolve<LanguageController>(), "languages_policy_hint");
    fingers.Tap("LanguageDone");
    fingers.Tap("Privacy");
    EXPECT_EQ(PolicyHint(), "无法打开浏览器。隐私政策见 " + url);
    TakeWarnings();
}

TEST_F(SettingsMediatorsTest, WithNoPrivacyPolicyAddressItsButtonIsHidden) {
    for (const std::string url : {"", "file:///etc/passwd"}) {
        ContentLibrary::Current().Load<ServiceData>("service_data").privacyUrl = url;
        fingers.Tap("Settings");
        // Camera is looked for as well, so that Privacy cannot be missing merely because the popup
        // failed to open.
        EXPECT_FALSE(Widget("Privacy")) << url;
        EXPECT_TRUE(Widget("Camera"));
        fingers.Tap("Back");
    }
}

TEST_F(SettingsMediatorsTest, TheGameStaysStillWhileAnOrbitIsTunedAndTheCameraTakesIt) {
    // Copied before anything is tuned, to show at the end that moving the middle orbit left the
    // top one alone.
    const Orbit top = Resolve<IThirdPersonCameraConfig>().TopOrbit();
    fingers.Tap("Settings");
    fingers.Tap("Camera");
    EXPECT_EQ(Time::Scale(), 0.0f);
    fingers.Tap("MiddleOrbit/Radius/Slider");
    fingers.Tap("Back");

    const IThirdPersonCameraConfig& config = *Resolve<ICameraManager>().PlayerCamera()->Config();
    // The tap on the slider has set the radius, and the camera's own configuration already holds
    // it after one step back.
    EXPECT_NEAR(config.MiddleOrbit().radius, 6.5f, 0.01f);
    EXPECT_EQ(config.TopOrbit(), top);
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_TRUE(Widget("settings_popup"));
}

// Settings is opened on top of Pause and both stop the game. Restarting from the upper window must
// release the two together, or time would stay at 0.
TEST_F(SettingsMediatorsTest, RestartingFromBehindThePausePopupLetsTimeRun) {
    fingers.Tap("Pause");
    fingers.Tap("Settings");
    fingers.Tap("Restart");
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(Widget("pause_popup"));
    EXPECT_TRUE(Widget("battle_screen"));
}

TEST_F(SettingsMediatorsTest, EscapeStepsBackOneWindowAtATime) {
    // The fight's controls show only when none of the windows does.
    const auto shows = [](std::string_view top) {
        for (const char* window : {"pause_popup", "settings_popup", "camera_settings_popup"}) {
            // Each window must be present exactly when it is the one named, so a window waiting
            // underneath has to be hidden. An empty name asks that none of the three shows.
            if (static_cast<bool>(Widget(window)) != (window == top)) {
                return false;
            }
        }
        return true;
    };
    fingers.Tap("Settings");
    PressKey(Key::Escape);
    EXPECT_TRUE(shows(""));
    EXPECT_TRUE(Widget("input_popup/Attack"));
    EXPECT_EQ(Time::Scale(), 1.0f);

    fingers.Tap("Pause");
    fingers.Tap("Settings");
    fingers.Tap("Camera");
    ASSERT_TRUE(shows("camera_settings_popup"));
    PressKey(Key::Escape);
    EXPECT_TRUE(shows("settings_popup"));
    PressKey(Key::Escape);
    EXPECT_TRUE(shows("pause_popup"));
    // One window is still open, so time has not resumed; it does with the next press, which closes
    // the last.
    EXPECT_EQ(Time::Scale(), 0.0f);
    PressKey(Key::Escape);
    EXPECT_TRUE(shows(""));
    EXPECT_TRUE(Widget("input_popup/Attack"));
    EXPECT_EQ(Time::Scale(), 1.0f);
}

} // namespace
} // namespace korvath
