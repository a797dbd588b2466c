#include "play/whole_game.h"
#include "presentation/audio/music_manager.h"
#include "presentation/audio/sounds_manager.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/cameras/third_person_camera_config.h"
#include "services/performance/performance_service.h"
#include "utility/localization/language_controller.h"

namespace korvath {
namespace {

using game_view::Resolve;
using SettingsTest = WholeGameTest;

TEST_F(SettingsTest, ChoicesTakeEffectAtOnceAndSurviveARelaunch) {
    LaunchToBattle();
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

} // namespace
} // namespace korvath
