/*
 * Checks the services that depend on the player's device: graphics quality, frame rate, review
 * prompts, haptics, hints and reminders. Each test starts a game, sets the figures, settings or
 * clock that a service reads, and looks at what comes out. Engine objects such as the device and
 * the screen are shared through the engine, so a value set on them is seen by the services under
 * test. Time is stepped by the tests and not waited for.
 */
#include "engine/canvas/text/text_label.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/preferences/preferences.h"
#include "engine/render/display.h"
#include "engine/render/effects/outline.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "metagame/services/stats_providers.h"
#include "services/haptics/haptic_playback.h"
#include "services/hints/ui_hint_service.h"
#include "services/notifications/notification_manager.h"
#include "services/performance/frame_rate_monitor.h"
#include "services/performance/performance_followers.h"
#include "services/performance/performance_service.h"
#include "services/platform/rate_us_service.h"
#include "services/sdk/haptics_sdk.h"
#include "services/services_fixture.h"

namespace korvath {
namespace {

using testing::ElementsAre;

class DeviceTest : public ServicesTest {
    void SetUp() override { StartGame(); }
};

TEST_F(DeviceTest, TheScoreChoosesTheQualityUntilThePlayerDoes) {
    Device& device = Engine::Get<Device>();
    device.graphicsMemoryMegabytes = 2000;
    device.graphicsShaderLevel = 50;
    device.processorCount = 8;
    device.processorMegahertz = 0;
    device.systemMemoryMegabytes = 8000;
    // Only the figures count, not what the renderer calls itself.
    device.graphicsName = "llvmpipe (LLVM 15)";
    // Memory counts in thousands of megabytes: 2 for graphics, 50 for the shader level, 8
    // processors and 8 for the system give 6400 / 55.296, about 115.74. The processor speed of 0
    // does not bring the score to nought.
    EXPECT_NEAR(PerformanceService::PerformanceScore(), 2 * 50 * 8 * 8 / 55.296, 0.01);
    auto& performance = The<IPerformanceService>();
    EXPECT_EQ(performance.CurrentQualityLevel(), QualityLevel::High);

    // As a rasteriser that runs on the processor reports itself.
    device.graphicsMemoryMegabytes = 0;
    // Run again so that the quality is chosen from the changed figures; the service had already
    // settled on High.
    dynamic_cast<INeedInitialize&>(performance).Initialize();
    EXPECT_EQ(Engine::Get<GraphicsQuality>().preset, GraphicsPreset::Low);
    EXPECT_EQ(Engine::Get<Screen>().targetFrameRate, 30);
    performance.SetIsBattleStarted(true);
    EXPECT_EQ(Engine::Get<Screen>().targetFrameRate, 60);

    performance.SetQualityLevel(QualityLevel::Medium);
    // The graphics memory is still 0, which by itself chooses Low, so Medium after a new start
    // shows that the player's choice was kept and outranks the score. The service is fetched again
    // because the start may have made another.
    BeginStartUp();
    EXPECT_EQ(The<IPerformanceService>().CurrentQualityLevel(), QualityLevel::Medium);
}

TEST_F(DeviceTest, DrawingOnTheProcessorStartsAtLowQuality) {
    const Display display(WindowSettings{.size = {320, 180}, .offscreen = true});
    const Device& device = Engine::Get<Device>();
    // Only a machine without a graphics processor in use can show this, so others skip the test
    // and name what drew.
    if (!device.IsSoftwareRasteriser()) {
        GTEST_SKIP() << "drawn by " << device.graphicsName;
    }
    EXPECT_EQ(device.graphicsMemoryMegabytes, 0);
    EXPECT_EQ(PerformanceService::PerformanceScore(), 0.0f);
    EXPECT_EQ(The<IPerformanceService>().CurrentQualityLevel(), QualityLevel::Low);
}

TEST_F(DeviceTest, OutlinesAndCostlyShadersFollowTheQuality) {
    const Handle<SceneObject> effect = SceneObject::Create("Effect");
    const Handle<Outline> outline = effect->Add<Outline>();
    const Handle<MeshRenderer> haze = effect->Add<MeshRenderer>();
    const Handle<MeshRenderer> plain = effect->Add<MeshRenderer>();
    haze->SetMaterial(std::make_shared<Material>("Haze"));
    plain->SetMaterial(std::make_shared<Material>("Unlit"));
    // Set before the followers are attached, so the first check shows that they take up the
    // quality already in force. The change to High below shows that they also follow later changes
    // without being attached again.
    The<IPerformanceService>().SetQualityLevel(QualityLevel::Low);
    Container::Root().AddComponent<PerformanceDependantOutline>(*effect);
    The<IPooledObjectDecorator>().Decorate(*effect, Container::Root());
    EXPECT_THAT((std::vector{outline->IsEnabled(), haze->IsEnabled(), plain->IsEnabled()}),
                ElementsAre(false, false, true));

    The<IPerformanceService>().SetQualityLevel(QualityLevel::High);
    EXPECT_TRUE(outline->IsEnabled() && haze->IsEnabled());
}

TEST_F(DeviceTest, ALevelsFrameRateIsAveragedAndItsSlowFramesCounted) {
    auto& monitor = The<IPerformanceTrackingMonitor>();
    monitor.StartTracking();
    for (const float fps : {60.0f, 60.0f, 30.0f, 20.0f}) {
        engine->Step(1.0f / fps);
    }
    const PerformanceTrackingData data = monitor.StopTracking();
    // The rates are averaged, not the frame times: (60 + 60 + 30 + 20) / 4 is 42.5 and is reported
    // as 42, where four frames over their total time would give about 34. One frame in four is
    // slow, so 30 fps does not count as slow and 20 does.
    EXPECT_EQ(data.AverageFps, 42);
    EXPECT_EQ(data.SlowFrameRatio, 0.25f);
}

TEST_F(DeviceTest, AReviewIsAskedForAtMostOnceADay) {
    // A stored date that cannot be read must not block the prompt for good, nor stop the service.
    Preferences::Current().SetString("RateUsShowDate", "last Tuesday");
    auto& rateUs = The<IRateUsService>();
    WinLevel();
    EXPECT_FALSE(rateUs.NeedShowRateUs());
    The<ICampaignStatsProvider>().IncrementLevelInSession();
    EXPECT_TRUE(rateUs.NeedShowRateUs());
    rateUs.TryShowRateUs();
    clock->Advance(TimeSpan::FromHours(23));
    EXPECT_FALSE(rateUs.NeedShowRateUs());
    // Brings the total to exactly 24 hours, which is already enough.
    clock->Advance(TimeSpan::FromHours(1));
    EXPECT_TRUE(rateUs.NeedShowRateUs());
    // A full day has passed, but the prompt was shown in this session, so the stricter setting
    // holds it back.
    Config().RateUs.ShowOncePerSession = true;
    EXPECT_FALSE(rateUs.NeedShowRateUs());
}

TEST_F(DeviceTest, HapticsObeyThePlayersSetting) {
    std::vector<float> strengths;
    const Subscription listening = Engine::Get<HapticsSdk>().OnOutput().Subscribe(
        [&](float strength) { strengths.push_back(strength); });
    const HapticEffectPreset heavy{true, {true, {}, HapticPresetType::HeavyImpact}, {}};
    HapticPlayback::Play(heavy, 0.5f);
    RunFor(0.3f);
    HapticPlayback::SetEnabled(false);
    HapticPlayback::Play(heavy, 1.0f);
    HapticPlayback::Play(VibrateType::Failed);
    RunFor(0.3f);
    // One pulse at half strength and its return to 0. Neither the preset nor the plain vibration
    // adds anything once haptics are off.
    EXPECT_THAT(strengths, ElementsAre(0.5f, 0.0f));
}

TEST_F(DeviceTest, AHintRisesInGameTimeAndGoes) {
    The<UIHintService>().Show({400.0f, 300.0f, 0.0f}, "Not yet");
    const Handle<TextLabel> label = World::Current().FindFirst<TextLabel>();
    Time::SetScale(0.0f);
    // Five seconds are longer than the hint lasts, so it would be gone by now if it ran on real
    // time. The use of the label on the next line relies on its still being there.
    RunFor(5.0f);
    const float pausedHeight = label->Object().Position().y;
    Time::SetScale(1.0f);
    RunFor(1.0f);
    EXPECT_GT(label->Object().Position().y, pausedHeight);
    RunFor(2.0f);
    // A handle turns false once its object is destroyed; here that is within three seconds of game
    // time.
    EXPECT_FALSE(label);
}

struct RecordingProvider final : INotificationProvider {
    void Init() override {}
    // Forgetting the times on a cancel leaves only the reminders that are still planned.
    void CancelAll() override { times.clear(); }
    void Schedule(DateTime time, const std::string&, const std::string&,
                  const std::string&) override {
        times.push_back(time.ToString());
    }
    std::vector<std::string> times;
};

TEST_F(DeviceTest, RemindersFallWithinTheAllowedHours) {
    NotificationManager& manager = *NotificationManager::Instance();
    manager.SetProvider(std::make_unique<RecordingProvider>());
    // The cast holds only because this provider was set on the line before. The reference follows
    // the provider's list as it changes.
    const auto& times = static_cast<RecordingProvider&>(manager.Provider()).times;
    const LocalizedFrase frase;
    const auto planAt = [&](int hour, int minute) {
        // The step is the difference to the wanted time, so it can also be negative: going from
        // 23:10 to 7:45 moves the clock back within the same day. The lambda returns a copy of the
        // list, which later plans leave untouched.
        clock->Advance(DateTime::FromParts(2025, 3, 10, hour, minute) - clock->UtcNow());
        NotificationManager::Restart();
        manager.RegitserNotification(0, &frase, &frase);
        return times;
    };
    // At 14:30 the reminders fall one day, three days and three hours later. From 20:00 the last
    // would come at 23:00 and is dropped. At 23:10 and 7:45 the daily ones move to 19:00, and the
    // one three hours later is dropped.
    EXPECT_THAT(planAt(14, 30),
                ElementsAre("2025-03-11T14:30:00", "2025-03-13T14:30:00", "2025-03-10T17:30:00"));
    EXPECT_THAT(planAt(20, 0), ElementsAre("2025-03-11T20:00:00", "2025-03-13T20:00:00"));
    EXPECT_THAT(planAt(23, 10), ElementsAre("2025-03-11T19:00:00", "2025-03-13T19:00:00"));
    EXPECT_THAT(planAt(7, 45), ElementsAre("2025-03-11T19:00:00", "2025-03-13T19:00:00"));
    manager.SetAllowSendNotifications(false);
    EXPECT_TRUE(planAt(14, 30).empty());
}

} // namespace
} // namespace korvath
