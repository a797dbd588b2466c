#include "engine/canvas/canvas_system.h"
#include "engine/canvas/text/text_label.h"
#include "engine/content/content_library.h"
#include "engine/platform/device.h"
#include "engine/platform/links.h"
#include "engine/render/quality.h"
#include "presentation/audio/music_manager.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/cameras/third_person_camera_config.h"
#include "services/hints/ui_hint_service.h"
#include "services/performance/performance_service.h"
#include "services/platform/service_data.h"
#include "services/sdk/services_settings.h"
#include "support/game/fight_interface_test.h"
#include "utility/localization/language_controller.h"

namespace korvath {
namespace {

class SettingsMediatorsTest : public FightInterfaceTest {
protected:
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
    OnAModestMachine();
    std::string opened;
    Engine::Get<Links>().browser = [&](const std::string& url, const Links::Failed&) {
        return !(opened = url).empty();
    };
    fingers.Tap("Settings");
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_FALSE(Widget("input_popup"));

    fingers.Tap("Music");
    EXPECT_FALSE(MusicManager::Instance()->Enabled());
    // The level in use is the one button that cannot be chosen.
    EXPECT_FALSE(Engine::Get<CanvasSystem>().TapPoint(*Widget("Low")));
    fingers.Tap("High");
    EXPECT_FALSE(Engine::Get<CanvasSystem>().TapPoint(*Widget("High")));
    EXPECT_EQ(scope.Resolve<IPerformanceService>().CurrentQualityLevel(), QualityLevel::High);
    EXPECT_EQ(Engine::Get<GraphicsQuality>().preset, GraphicsPreset::High);
    fingers.Tap("Privacy");
    EXPECT_THAT(opened, testing::StartsWith("https://"));
    fingers.Tap("Language");
    fingers.Tap("ChineseSimplified");
    fingers.Tap("LanguageDone");
    EXPECT_EQ(TextOf("Title"), "设置");
    EXPECT_EQ(TextOf("Language"), "简体中文");

    fingers.Tap("Back");
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_TRUE(Widget("input_popup/Attack"));
}

std::vector<std::string> Hints() {
    std::vector<std::string> texts;
    for (const Handle<UIHintMessage>& hint : World::Current().FindAll<UIHintMessage>()) {
        texts.push_back(hint->Text().Text());
    }
    return texts;
}

TEST_F(SettingsMediatorsTest, APrivacyPolicyThatCannotBeShownLeavesItsAddressInAHint) {
    const std::string url = ContentLibrary::Current().Load<ServiceData>("service_data").privacyUrl;
    Links::Failed giveUp;
    bool starts = true;
    int opened = 0;
    Engine::Get<Links>().browser = [&](const std::string&, Links::Failed failed) {
        ++opened;
        giveUp = std::move(failed);
        return starts;
    };
    fingers.Tap("Settings");
    // An opener that starts and gives up later.
    fingers.Tap("Privacy");
    EXPECT_THAT(Hints(), testing::IsEmpty());
    giveUp();
    EXPECT_THAT(Hints(), testing::ElementsAre("No browser opened. The policy is at " + url));
    // One that cannot start. Its hint takes the place of the first rather than pile onto it.
    starts = false;
    fingers.Tap("Privacy");
    EXPECT_EQ(opened, 2);
    EXPECT_THAT(Hints(), testing::ElementsAre("No browser opened. The policy is at " + url));
    // Offline nothing is started.
    scope.Resolve<ServicesSettings>().isOnline = false;
    fingers.Tap("Privacy");
    EXPECT_EQ(opened, 2);
    ASSERT_THAT(Hints(), testing::ElementsAre(
                             testing::StartsWith("You are offline. The policy is at https://")));
    // The game stands still, and the address stays there to be read, for as long as the popup is
    // open. It goes with the popup, rather than float over the fight.
    const Handle<UIHintMessage> hint = World::Current().FindFirst<UIHintMessage>();
    const Vec3 at = hint->Object().Position();
    RunFor(5.0f);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->Object().Position(), at);
    fingers.Tap("Back");
    EXPECT_THAT(Hints(), testing::IsEmpty());
    TakeWarnings();
}

TEST_F(SettingsMediatorsTest, WithNoPrivacyPolicyAddressItsButtonIsHidden) {
    for (const std::string url : {"", "file:///etc/passwd"}) {
        ContentLibrary::Current().Load<ServiceData>("service_data").privacyUrl = url;
        fingers.Tap("Settings");
        EXPECT_FALSE(Widget("Privacy")) << url;
        EXPECT_TRUE(Widget("Camera"));
        fingers.Tap("Back");
    }
}

TEST_F(SettingsMediatorsTest, TheGameStaysStillWhileAnOrbitIsTunedAndTheCameraTakesIt) {
    const Orbit top = Resolve<IThirdPersonCameraConfig>().TopOrbit();
    fingers.Tap("Settings");
    fingers.Tap("Camera");
    EXPECT_EQ(Time::Scale(), 0.0f);
    fingers.Tap("MiddleOrbit/Radius/Slider");
    fingers.Tap("Back");

    const IThirdPersonCameraConfig& config = *Resolve<ICameraManager>().PlayerCamera()->Config();
    EXPECT_NEAR(config.MiddleOrbit().radius, 6.5f, 0.01f);
    EXPECT_EQ(config.TopOrbit(), top);
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_TRUE(Widget("settings_popup"));
}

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
    EXPECT_EQ(Time::Scale(), 0.0f);
    PressKey(Key::Escape);
    EXPECT_TRUE(shows(""));
    EXPECT_TRUE(Widget("input_popup/Attack"));
    EXPECT_EQ(Time::Scale(), 1.0f);
}

} // namespace
} // namespace korvath
