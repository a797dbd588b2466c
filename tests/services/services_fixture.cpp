/*
 * Binds the services for a test, starts them up and lets the test watch the outcome by waiting on
 * a condition or reading back report files. `Install` reads `remoteUrl`, so a value assigned after
 * it has run does not reach the settings there.
 */
#include "services/services_fixture.h"
#include "engine/content/object_template.h"
#include "game_flow/installers/services_installer.h"
#include "services/platform/app_platform_service.h"
#include "services/view_tracking/view_navigation_tracking.h"
#include "utility/localization/language_controller.h"

#include <fstream>
#include <thread>

namespace korvath {

void ServicesTest::Install(Container& container) {
    container.Bind<IViewNavigationTrackingService, ViewNavigationTrackingService>();
    container.Bind<IViewInfoProvider, ViewInfoProvider>();
    container.BindInstance<LanguageController>(
        Instantiate("localization")->Get<LanguageController>());
    InstallServices(container);
    The<ServicesSettings>().remoteConfigUrl = remoteUrl;
}

Task<DataLoadResult> ServicesTest::BeginStartUp() {
    Launch();
    The<IAppPlatformService>().Initialize();
    return The<IRemoteDataService>().LoadData(TimeSpan::FromHours(12));
}

void ServicesTest::StartGame() {
    EXPECT_TRUE(BeginStartUp().IsCompleted());
    NewGame();
}

// The 10,000 rounds sleep for at least 10 real seconds altogether, yet advance the engine by only
// 10,000 * 0.0001 = 1. The condition is evaluated again after the loop, so it must tolerate
// repeated calls.
void ServicesTest::WaitFor(const std::function<bool()>& condition) {
    for (int waits = 0; waits < 10'000 && !condition(); ++waits) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine->Step(1e-4f);
    }
    ASSERT_TRUE(condition());
}

std::vector<Json> ServicesTest::Reports(const std::string& file, const std::string& event) {
    std::vector<Json> reports;
    // A file that cannot be opened gives no lines, so the result is an empty vector.
    std::ifstream lines(TemporaryFolder() / "reports" / (file + ".jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const Json record = Json::Parse(line);
        if (event.empty()) {
            reports.push_back(record);
        } else if (record["event"] == Json(event)) {
            reports.push_back(record["data"]);
        }
    }
    return reports;
}

} // namespace korvath
