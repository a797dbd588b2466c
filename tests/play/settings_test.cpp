/*
 * Changes settings by tapping through the settings screen during a battle, then checks their
 * effect on the running game. Each test then calls LaunchToBattle again and repeats its checks
 * without touching the settings, so the values can only pass if they were kept. Baselines are
 * measured before the first tap, because the speed checks compare ratios and not absolute numbers.
 */
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/text/text_label.h"
#include "play/whole_game.h"
#include "presentation/audio/music_manager.h"
#include "presentation/audio/sounds_manager.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/cameras/third_person_camera_config.h"
#include "services/performance/performance_service.h"
#include "support/engine/fingers.h"
#include "units/contracts/unit_movement.h"
#include "utility/localization/language_controller.h"

namespace korvath {
namespace {

using game_view::Resolve;
using SettingsTest = WholeGameTest;

TEST_F(SettingsTest, ChoicesTakeEffectAtOnceAndSurviveARelaunch) {
    LaunchToBattle();
    // Picks a level that differs from the current one, so the check cannot pass unless the tap
    // worked: Low leads to High, anything else to Low.
    const QualityLevel other =
        Resolve<IPerformanceService>().CurrentQualityLevel() == QualityLevel::Low
            ? QualityLevel::High
            : QualityLevel::Low;
    Tap("Settings");
    Tap("Music");
    Tap("Sounds");
    Tap(other == QualityLevel::Low ? "Low" : "High");
    Tap("Language");
    Tap("ChineseSimplified");
    Tap("LanguageDone");
    Tap("Camera");
    Tap("MiddleOrbit/Radius/Slider");
    Tap("Back");
    EXPECT_FALSE(MusicManager::Instance()->Enabled());
    EXPECT_FALSE(SoundsManager::Instance()->Enabled());
    EXPECT_EQ(Resolve<IPerformanceService>().CurrentQualityLevel(), other);
    EXPECT_EQ(LanguageController::Language(), SystemLanguage::ChineseSimplified);
    // Resolves the camera on each call, so the check after the second launch does not read an
    // object from the first.
    const auto middleRadius = [] {
        return Resolve<ICameraManager>().PlayerCamera()->Config()->MiddleOrbit().radius;
    };
    EXPECT_NEAR(middleRadius(), 6.5f, 0.01f);

    LaunchToBattle();
    EXPECT_FALSE(MusicManager::Instance()->Enabled());
    EXPECT_FALSE(SoundsManager::Instance()->Enabled());
    EXPECT_EQ(Resolve<IPerformanceService>().CurrentQualityLevel(), other);
    EXPECT_EQ(LanguageController::Language(), SystemLanguage::ChineseSimplified);
    EXPECT_NEAR(middleRadius(), 6.5f, 0.01f);
}

/// Degrees that one slow drag across the middle of the screen turns the camera.
float HeadingTurnedByADrag(WholeGameTest& test) {
    const auto heading = [] { return Resolve<ICameraManager>().PlayerCamera()->AxisRotations().x; };
    const float before = heading();
    Fingers fingers(test);
    fingers.Down({560, 400});
    for (float x = 570; x <= 760; x += 10) {
        fingers.Move({x, 400});
    }
    fingers.Up({760, 400});
    // The heading is read half a second after the finger lifts, so any turning that goes on after
    // the drag is counted too.
    test.RunFor(0.5f);
    // A wrapped difference: going from 350 to 10 counts as 20 degrees, not as -340.
    return DeltaAngle(before, heading());
}

std::string TextOf(std::string_view widget) {
    return Engine::Get<CanvasSystem>().FindWidget(widget)->GetInChildren<TextLabel>()->Text();
}

float HeroTopSpeed() {
    return game_view::Hero()->Movement().MaxSpeed();
}

TEST_F(SettingsTest, TheSpeedSlidersMoveTheHeroAndTheCameraAndAreKeptForTheNextRun) {
    LaunchToBattle();
    const float defaultSpeed = HeroTopSpeed();
    const float defaultTurn = HeadingTurnedByADrag(*this);
    // The turn is a divisor below, so one near zero would make the ratio meaningless. Its sign
    // depends on the direction of the drag, hence the absolute value.
    ASSERT_GT(std::abs(defaultTurn), 5.0f);
    // Halfway along, each slider says 0.5.
    Tap("Settings");
    Tap("MoveSpeed/Slider");
    Tap("CameraSpeed/Slider");
    EXPECT_EQ(TextOf("MoveSpeed/Value"), "0.50");
    Tap("Back");
    // Each value is added to 1 to scale the hero's pace and the drag's turn, which stood at 0.25
    // and 0.2.
    EXPECT_NEAR(HeroTopSpeed() / defaultSpeed, 1.5f / 1.25f, 0.01f);
    // If the drag turned 20 degrees at first, it should now turn 25. Both drags go the same way,
    // so the signs cancel.
    EXPECT_NEAR(HeadingTurnedByADrag(*this) / defaultTurn, 1.5f / 1.2f, 0.05f);

    LaunchToBattle();
    // Still measured against the speed from the first launch: a ratio near 1 would mean that the
    // setting was lost.
    EXPECT_NEAR(HeroTopSpeed() / defaultSpeed, 1.5f / 1.25f, 0.01f);
    Tap("Settings");
    EXPECT_EQ(TextOf("MoveSpeed/Value"), "0.50");
    EXPECT_EQ(TextOf("CameraSpeed/Value"), "0.50");
}

} // namespace
} // namespace korvath
